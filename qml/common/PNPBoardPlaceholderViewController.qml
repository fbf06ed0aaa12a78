import QtQuick
import QtQuick.Controls
import Pinloom.Screens as Screens

// Where the board screen will be: the board (and card or list) that was opened.
Rectangle {
    id: view

    required property Screens.PNPBoardPlaceholderViewController controller

    color: PNPTheme.groupedBackground

    Column {
        anchors.centerIn: parent
        width: Math.min(parent.width - 40, 420)
        spacing: 10
        Label {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: view.controller.boardName
            font.pixelSize: PNPTheme.titleSize + 3
            font.bold: true
            color: PNPTheme.text
        }
        Label {
            visible: view.controller.cardName !== ""
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: view.controller.cardName
            font.pixelSize: PNPTheme.bodySize
            color: PNPTheme.secondaryText
        }
        Label {
            visible: view.controller.listName !== ""
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: "List: " + view.controller.listName
            font.pixelSize: PNPTheme.bodySize
            color: PNPTheme.secondaryText
        }
    }
}
