import QtQuick
import Pinloom.Screens as Screens

// A grid of equal cells: its children are the cells, in order, placed by the layout's rules. A cell that
// is being moved (scaled or rotated) is left where it is.
Item {
    id: grid

    readonly property Screens.PNPGridViewLayout layout: Screens.PNPGridViewLayout {
        id: gridLayout
        onLayoutChanged: grid.relayout()
    }
    property alias cellWidth: gridLayout.cellWidth
    property alias cellHeight: gridLayout.cellHeight

    implicitHeight: layout.heightThatFits(children.length, width)

    function relayout() {
        for (let i = 0; i < children.length; ++i) {
            const cell = children[i]
            cell.width = layout.cellWidth
            cell.height = layout.cellHeight
            if (cell.scale !== 1 || cell.rotation !== 0)
                continue
            const frame = layout.frameForCell(i, width)
            cell.x = frame.x
            cell.y = frame.y
        }
    }

    onWidthChanged: relayout()
    onChildrenChanged: relayout()
}
