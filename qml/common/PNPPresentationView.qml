import QtQuick
import Pinloom.Screens as Screens

// One presented container: covering the window, as a centred form sheet over a dimmed window, or as a
// popover beside its anchor. A tap outside a sheet or popover is reported to its container.
Item {
    id: presentationView

    required property Screens.PNPPresentation presentation
    readonly property bool fullScreen: presentation.fullScreen

    Rectangle {
        anchors.fill: parent
        color: PNPTheme.dimming
        opacity: presentationView.fullScreen ? 0 : PNPTheme.dimmingOpacity
        MouseArea {
            anchors.fill: parent
            enabled: !presentationView.fullScreen
            onClicked: if (presentationView.presentation.container)
                           presentationView.presentation.container.didTapOutside()
        }
    }

    Rectangle {
        id: panel
        readonly property real sheetWidth: Math.min(540, presentationView.width - 40)
        readonly property real sheetHeight: Math.min(620, presentationView.height - 40)
        readonly property rect anchorRect: presentationView.presentation.anchor
        width: presentationView.fullScreen ? presentationView.width
             : presentationView.presentation.popover ? presentationView.presentation.popoverSize.width : sheetWidth
        height: presentationView.fullScreen ? presentationView.height
              : presentationView.presentation.popover ? presentationView.presentation.popoverSize.height : sheetHeight
        x: presentationView.fullScreen ? 0
         : presentationView.presentation.popover
           ? Math.max(10, Math.min(presentationView.width - width - 10, anchorRect.x + anchorRect.width / 2 - width / 2))
           : (presentationView.width - width) / 2
        y: presentationView.fullScreen ? 0
         : presentationView.presentation.popover
           ? Math.min(presentationView.height - height - 10, anchorRect.y + anchorRect.height + 8)
           : (presentationView.height - height) / 2
        radius: presentationView.fullScreen ? 0 : 6
        clip: true
        color: PNPTheme.background

        // Taps inside the panel are the container's own.
        MouseArea { anchors.fill: parent }

        PNPNavigationView {
            anchors.fill: parent
            container: presentationView.presentation.container
        }
    }
}
