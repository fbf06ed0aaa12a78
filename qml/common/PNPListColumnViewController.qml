import QtQuick
import Pinloom.Screens as Screens

// One list column on the board's background, as high as its rows need within the screen, below the
// full-size chips of its cards' labels.
Rectangle {
    id: view

    required property Screens.PNPListColumnViewController controller
    readonly property Screens.PNPListColumnViewController screen: controller

    color: PNPTheme.boardBackground

    Binding {
        target: view.screen
        property: "visibleHeight"
        value: view.height - 2 * view.screen.padding
    }
    Item {
        x: view.screen.labelsFrame.x
        y: view.screen.labelsFrame.y
        width: view.screen.labelsFrame.width
        height: view.screen.labelsFrame.height
        Repeater {
            model: view.screen.labelViews
            PNPLabelChip { required property var modelData; label: modelData }
        }
    }
    PNPListColumn {
        x: view.screen.padding
        y: view.screen.listViewTop
        column: view.screen.listView
        height: view.screen.listViewHeight
    }
}
