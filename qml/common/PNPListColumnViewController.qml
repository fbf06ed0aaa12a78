import QtQuick
import Pinloom.Framework

// One list column on the board's background, as high as its rows need within the screen.
Rectangle {
    id: view

    required property QtObject controller
    readonly property PNPListColumnViewController screen: controller as PNPListColumnViewController

    color: PNPTheme.boardBackground

    Binding {
        target: view.screen
        property: "visibleHeight"
        value: view.height - 2 * view.screen.padding
    }
    PNPListColumn {
        x: view.screen.padding
        y: view.screen.padding
        column: view.screen.listView
        height: view.screen.listViewHeight
    }
}
