import QtQuick
import QtQuick.Controls
import Pinloom.Screens as Screens

// The card screen until the card's own screens exist: the card's name, its list, and Close.
Rectangle {
    id: view

    required property Screens.PNPCardPlaceholderViewController controller

    implicitWidth: PNPTheme.cardPlaceholderWidth
    implicitHeight: PNPTheme.cardPlaceholderHeight
    color: PNPTheme.background

    Column {
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: PNPTheme.sidebarInset }
        spacing: PNPTheme.sidebarInset
        Label {
            width: parent.width
            wrapMode: Text.Wrap
            text: view.controller.cardName
            textFormat: Text.PlainText
            font.pixelSize: PNPTheme.titleSize
            font.bold: true
            color: PNPTheme.text
        }
        Label {
            width: parent.width
            wrapMode: Text.Wrap
            text: view.controller.listName
            textFormat: Text.PlainText
            font.pixelSize: PNPTheme.bodySize
            color: PNPTheme.secondaryText
        }
        Button {
            objectName: "closeCardButton"
            text: view.controller.closeButtonTitle
            onClicked: view.controller.close()
        }
    }
}
