import QtQuick
import QtQuick.Controls
import Pinloom.Screens as Screens

// The tablet's full-screen viewer: an opaque bar with the close button at its left and the file's name,
// over the web view.
Rectangle {
    id: view

    required property Screens.PNPAttachmentViewerViewController controller

    color: PNPTheme.background

    Rectangle {
        id: bar
        objectName: "viewerBar"
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: PNPTheme.barHeight
        color: PNPTheme.barBackground
        ToolButton {
            id: closeButton
            objectName: "viewerCloseButton"
            anchors { left: parent.left; verticalCenter: parent.verticalCenter }
            text: view.controller.closeButtonGlyph
            font.family: view.controller.iconFont
            font.pixelSize: PNPTheme.iconSize
            palette.buttonText: PNPTheme.text
            onClicked: view.controller.closeButtonTapped()
        }
        Label {
            anchors.centerIn: parent
            width: parent.width - 2 * closeButton.width - 2 * PNPTheme.spacing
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
