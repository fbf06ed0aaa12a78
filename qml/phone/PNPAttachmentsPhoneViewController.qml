import QtQuick
import QtQuick.Controls
import Pinloom.Screens as Screens

// The phone's attachments screen: its bar (back and the title) over the attachments.
Rectangle {
    id: view

    required property Screens.PNPAttachmentsPhoneViewController controller

    color: PNPTheme.background

    Rectangle {
        id: bar
        objectName: "attachmentsBar"
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: PNPTheme.barHeight
        color: PNPTheme.barBackground
        ToolButton {
            id: backButton
            objectName: "attachmentsBackButton"
            anchors { left: parent.left; verticalCenter: parent.verticalCenter }
            text: "‹ Back"
            font.pixelSize: PNPTheme.bodySize
            palette.buttonText: PNPTheme.tint
            onClicked: view.controller.backButtonTapped()
        }
        Label {
            anchors.centerIn: parent
            width: parent.width - 2 * backButton.width - 2 * PNPTheme.spacing
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            text: view.controller.title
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

    PNPAttachmentsView {
        anchors { left: parent.left; right: parent.right; top: bar.bottom; bottom: parent.bottom }
        controller: view.controller
    }
}
