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

    Binding {
        target: presentationView.presentation
        property: "windowSize"
        value: Qt.size(presentationView.width, presentationView.height)
    }

    Rectangle {
        id: panel
        readonly property rect frame: presentationView.presentation.frame
        x: frame.x
        y: frame.y
        width: frame.width
        height: frame.height
        radius: presentationView.fullScreen ? 0 : PNPTheme.sheetCornerRadius
        clip: true
        color: PNPTheme.background

        // Growing out of a frame and shrinking back into it: the full-size layout drawn scaled down.
        readonly property rect collapsedBounds: presentationView.presentation.collapsedBounds
        states: [
            State {
                name: "collapsed"
                when: presentationView.presentation.collapsed && !presentationView.presentation.closing
                PropertyChanges {
                    panel.x: panel.collapsedBounds.x
                    panel.y: panel.collapsedBounds.y
                    panel.width: panel.collapsedBounds.width
                    panel.height: panel.collapsedBounds.height
                    panel.scale: presentationView.presentation.collapsedScale
                    panel.opacity: 0
                }
            },
            State {
                name: "closing"
                extend: "collapsed"
                when: presentationView.presentation.collapsed && presentationView.presentation.closing
            }
        ]
        // Only growing out of the collapsed frame and shrinking into it are animated.
        transitions: [
            Transition {
                from: "collapsed"
                to: ""
                PNPPresentationTransitionAnimation { duration: presentationView.presentation.transitionDuration }
            },
            Transition {
                from: ""
                to: "closing"
                PNPPresentationTransitionAnimation { duration: presentationView.presentation.transitionDuration }
            }
        ]

        // Taps inside the panel are the container's own.
        MouseArea { anchors.fill: parent }

        PNPNavigationView {
            anchors.fill: parent
            container: presentationView.presentation.container
        }
    }
}
