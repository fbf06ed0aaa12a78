pragma Singleton
import QtQuick

// Colours and sizes the views share.
QtObject {
    readonly property color tint: "#0067a3"
    readonly property color tintDark: "#004f7c"
    readonly property color barBackground: "#f7f7f7"
    readonly property color separator: "#c8c7cc"
    readonly property color groupedBackground: "#efeff4"
    readonly property color background: "white"
    readonly property color windowBackground: "white"
    readonly property color text: "#1d1d1f"
    readonly property color secondaryText: "#6d6d72"
    readonly property color failure: "#b3261e"
    readonly property color dimming: "black"
    readonly property real dimmingOpacity: 0.4
    readonly property int barHeight: 44
    readonly property int bodySize: 15
    readonly property int titleSize: 17
    readonly property int smallSize: 13
}
