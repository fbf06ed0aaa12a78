import QtQuick
import QtQuick.Controls
import Pinloom.Screens as Screens

// The phone's viewer of one attachment: its bar (back and the file's name) over the web view.
Rectangle {
    id: view

    required property Screens.PNPAttachmentPreviewPhoneViewController controller

    color: PNPTheme.background

    Rectangle {
        id: bar
        objectName: "previewBar"
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: PNPTheme.barHeight
        color: PNPTheme.barBackground
        ToolButton {
            id: backButton
            objectName: "previewBackButton"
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
            elide: Text.ElideMiddle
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

    PNPWebPage {
        objectName: "attachmentWebView"
        anchors { left: parent.left; right: parent.right; top: bar.bottom; bottom: parent.bottom }
        host: view.controller.webView
    }
}
