import QtQuick
import QtQuick.Controls

// A navigation container: its bar (back or close button, the top screen's title) and its stack of screens,
// kept in step with the container's screens.
Item {
    id: navigationView

    property QtObject container
    readonly property QtObject topScreen: container ? container.topViewController : null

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
            width: parent.width - 2 * Math.max(backButton.width, closeButton.width) - 16
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            text: navigationView.topScreen ? navigationView.topScreen.title : ""
            font.pixelSize: PNPTheme.titleSize
            font.bold: true
            color: PNPTheme.text
        }
        Rectangle {
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: 1
            color: PNPTheme.separator
        }
    }

    StackView {
        id: stack
        anchors { left: parent.left; right: parent.right; top: bar.bottom; bottom: parent.bottom }
        clip: true

        // Pops to the part both stacks share, then pushes the rest.
        function sync() {
            const wanted = navigationView.container ? navigationView.container.viewControllers : []
            const animated = navigationView.container && navigationView.container.lastChangeAnimated
            let common = 0
            while (common < depth && common < wanted.length && get(common, StackView.DontLoad).controller === wanted[common])
                ++common
            const operation = animated ? StackView.Transition : StackView.Immediate
            if (depth > common) {
                if (common === 0)
                    clear(operation)
                else
                    pop(get(common - 1, StackView.DontLoad), operation)
            }
            for (let i = common; i < wanted.length; ++i)
                push(screenComponent, { controller: wanted[i] }, i === wanted.length - 1 ? operation : StackView.Immediate)
        }
    }

    Component {
        id: screenComponent
        PNPScreenView { }
    }

    Connections {
        target: navigationView.container
        function onViewControllersChanged() { stack.sync() }
    }
    onContainerChanged: stack.sync()
    Component.onCompleted: stack.sync()
}
