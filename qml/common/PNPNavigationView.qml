import QtQuick
import QtQuick.Controls
import Pinloom.Screens as Screens

// A navigation container: its bar (back or close button, the top screen's title) and its stack of screens,
// kept in step with the container's screens.
Item {
    id: navigationView

    property Screens.PNPNavigationController container
    readonly property Screens.PNPViewController topScreen: container ? container.topViewController : null

    Rectangle {
        id: bar
        visible: navigationView.container && !navigationView.container.navigationBarHidden
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: visible ? PNPTheme.barHeight : 0
        color: PNPTheme.barBackground
        z: 1

        ToolButton {
            id: backButton
            visible: navigationView.container && navigationView.container.depth > 1
                     && !(navigationView.topScreen && navigationView.topScreen.hidesBackButton)
            anchors { left: parent.left; verticalCenter: parent.verticalCenter }
            text: "‹ Back"
            font.pixelSize: PNPTheme.bodySize
            palette.buttonText: PNPTheme.tint
            onClicked: navigationView.container.popViewControllerAnimated(true)
        }
        ToolButton {
            id: closeButton
            objectName: "closeButton"
            visible: navigationView.container && navigationView.container.depth === 1
                     && navigationView.container.showsCloseButton
            anchors { left: parent.left; verticalCenter: parent.verticalCenter }
            text: "✕"
            font.pixelSize: PNPTheme.titleSize
            palette.buttonText: PNPTheme.text
            onClicked: navigationView.container.didTapCloseButton()
        }
        Label {
            anchors.centerIn: parent
            width: parent.width - 2 * Math.max(backButton.width, closeButton.width) - 2 * PNPTheme.spacing
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            text: navigationView.topScreen ? navigationView.topScreen.title : ""
            font.pixelSize: PNPTheme.titleSize
            font.bold: true
            color: PNPTheme.text
        }
        Rectangle {
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: PNPTheme.hairline
            color: PNPTheme.separator
        }
    }

    StackView {
        id: stack
        anchors { left: parent.left; right: parent.right; top: bar.bottom; bottom: parent.bottom }
        clip: true

        // Pops down to the first `keptDepth` screens, then pushes the container's screens above them.
        function show(keptDepth, operation) {
            if (depth > keptDepth) {
                if (keptDepth === 0)
                    clear(operation)
                else
                    pop(get(keptDepth - 1, StackView.DontLoad), operation)
            }
            const screens = navigationView.container ? navigationView.container.depth : 0
            for (let i = keptDepth; i < screens; ++i)
                push(screenComponent, { controller: navigationView.container.viewControllerAt(i) },
                     i === screens - 1 ? operation : StackView.Immediate)
        }
    }

    Component {
        id: screenComponent
        PNPScreenView { }
    }

    Connections {
        target: navigationView.container
        function onViewControllersChanged() {
            stack.show(navigationView.container.keptDepth, navigationView.container.lastChangeAnimated ? StackView.Transition : StackView.Immediate)
        }
    }
    onContainerChanged: stack.show(0, StackView.Immediate)
    Component.onCompleted: if (stack.depth === 0) stack.show(0, StackView.Immediate)
}
