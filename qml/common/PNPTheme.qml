pragma Singleton
import QtQuick
import Pinloom.Screens as Screens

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

    // Card tiles and list columns
    readonly property color boardBackground: "#0067a3"
    readonly property color columnBackground: "#e2e4e6"
    readonly property color columnText: "#333333"
    readonly property color cardBackground: "#ffffff"
    readonly property color unsavedCardBackground: Qt.rgba(0.95, 0.95, 0.95, 1)
    readonly property color cardNormalBorder: Qt.rgba(0.75, 0.75, 0.75, 1)
    readonly property color cardActiveBorder: Qt.rgba(31 / 255, 105 / 255, 147 / 255, 1)
    readonly property color cardName: "#000000"
    readonly property color unsavedCardName: Qt.rgba(0.5, 0.5, 0.5, 1)
    readonly property color coverBackground: Qt.rgba(0.89, 0.89, 0.89, 1)
    readonly property color tileListName: "#a0a0a0"
    readonly property color labelText: "#ffffff"
    readonly property string iconFont: "Material Icons"
    readonly property int cardCornerRadius: 6
    // A label colour (-1 for one the client does not know, then green ... blue).
    function labelColor(color) {
        const colors = ["#b6bbbf", "#61bd4f", "#f2d600", "#ffab4a", "#eb5a46", "#c377e0", "#0079bf"]
        return colors[color + 1] ?? colors[0]
    }
    function badgeBackground(look) {
        switch (look) {
        case Screens.PNPBadgeView.Complete: return "#61bd4f"
        case Screens.PNPBadgeView.WayOverdue: return "#b04632"
        case Screens.PNPBadgeView.Overdue: return "#eb5a46"
        case Screens.PNPBadgeView.DueSoon: return "#e6c60d"
        case Screens.PNPBadgeView.MemberVoted: return "#d6e6f2"
        default: return "transparent"
        }
    }
    function badgeText(look) {
        return look === Screens.PNPBadgeView.Plain || look === Screens.PNPBadgeView.MemberVoted ? Qt.rgba(100 / 255, 100 / 255, 100 / 255, 1)
                                                                              : "#ffffff"
    }
}
