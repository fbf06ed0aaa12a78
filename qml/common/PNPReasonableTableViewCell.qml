import QtQuick
import QtQuick.Controls
import Pinloom.Screens as Screens

// A table row that reports its highlight (pressed) and selection through its state object.
ItemDelegate {
    id: cell

    property bool selected: false
    readonly property Screens.PNPReasonableTableViewCellState cellState: Screens.PNPReasonableTableViewCellState { }
    signal didChangeHighlightedOrSelected(bool highlightedOrSelected)

    Connections {
        target: cell.cellState
        function onHighlightedOrSelectedChanged(value) { cell.didChangeHighlightedOrSelected(value) }
    }
    onPressedChanged: cellState.highlighted = pressed
    onSelectedChanged: cellState.selected = selected

    background: Rectangle {
        color: cell.cellState.highlightedOrSelected ? PNPTheme.pressedCell : PNPTheme.cell
        Rectangle {
            anchors { left: parent.left; leftMargin: PNPTheme.spacingLarge; right: parent.right; bottom: parent.bottom }
            height: PNPTheme.hairline
            color: PNPTheme.separator
        }
    }
}
