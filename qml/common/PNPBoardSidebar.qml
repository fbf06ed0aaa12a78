pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Pinloom.Screens as Screens

// The board's sidebar at the right edge: the dongle that toggles it, and the panel with its two sections,
// the members grid and the activity, placed and moved as the controller's sidebar says. Dragging the
// dongle, or the thin strip along the screen's right edge, moves the panel with the finger.
Item {
    id: sidebarView

    required property Screens.PNPBoardViewController screen
    readonly property Screens.PNPBoardSidebar sidebar: screen.sidebar

    visible: sidebar.available

    Binding {
        target: sidebarView.sidebar
        property: "viewWidth"
        value: sidebarView.width
    }

    component PanHandler: DragHandler {
        id: pan
        property real lastX: 0
        target: null
        xAxis.enabled: true
        yAxis.enabled: false
        onActiveChanged: {
            if (active) {
                lastX = 0
            } else {
                sidebarView.sidebar.didEndPanningSidebar(centroid.velocity.x)
            }
        }
        onTranslationChanged: {
            sidebarView.sidebar.didPanSidebar(translation.x - lastX)
            lastX = translation.x
        }
    }

    Item {
        objectName: "sidebarEdgeStrip"
        x: sidebarView.width - width
        width: sidebarView.sidebar.edgeStripWidth
        height: sidebarView.height
        PanHandler { }
    }

    Rectangle {
        id: panel
        objectName: "sidebarPanel"
        x: sidebarView.sidebar.x
        width: sidebarView.sidebar.panelWidth
        height: parent.height
        color: PNPTheme.sidebarBackground
        Behavior on x {
            enabled: sidebarView.sidebar.animationMs > 0
            NumberAnimation { duration: sidebarView.sidebar.animationMs; easing.type: Easing.OutCubic }
        }

        Rectangle {
            // The shadow the panel casts on the board.
            anchors { right: parent.left; top: parent.top; bottom: parent.bottom }
            width: PNPTheme.sidebarShadowWidth
            opacity: sidebarView.sidebar.shadowOpacity
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: "transparent" }
                GradientStop { position: 1; color: PNPTheme.sidebarShadow }
            }
        }

        // The sections are made when the panel first comes out, so that a board opens without them. By
        // file: a component written here would be bound to this file's context.
        Loader {
            id: sections
            anchors.fill: parent
            active: false
            Component.onCompleted: setSource("PNPBoardSidebarSections.qml", { screen: sidebarView.screen })
        }
        Connections {
            target: sidebarView.sidebar
            enabled: !sections.active
            function onPositionChanged() {
                if (sidebarView.sidebar.showing)
                    sections.active = true
            }
        }
    }

    Rectangle {
        id: dongle
        objectName: "sidebarDongle"
        x: panel.x - width
        y: PNPTheme.sidebarInset
        width: sidebarView.sidebar.dongleSize
        height: width
        radius: PNPTheme.dongleCornerRadius
        color: PNPTheme.dongleBackground
        Label {
            anchors.centerIn: parent
            rotation: sidebarView.sidebar.dongleRotation
            text: sidebarView.sidebar.dongleGlyph
            font.family: PNPTheme.iconFont
            font.pixelSize: PNPTheme.iconSize
            color: PNPTheme.dongleText
        }
        TapHandler { onTapped: sidebarView.sidebar.didTapDongle() }
        PanHandler { }
    }
}
