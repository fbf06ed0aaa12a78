import QtQuick
import Pinloom.Screens as Screens

// One list column on the board's background, as high as its rows need within the screen.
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
    PNPListColumn {
        x: view.screen.padding
        y: view.screen.padding
        column: view.screen.listView
        height: view.screen.listViewHeight
    }
}
