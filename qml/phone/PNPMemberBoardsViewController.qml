import QtQuick
import QtQuick.Controls

// The signed-in member's home screen (the boards list takes this place).
Rectangle {
    id: view

    required property QtObject controller

    color: PNPTheme.groupedBackground

    Column {
        anchors.centerIn: parent
        width: Math.min(parent.width - 40, 420)
        spacing: 10

        Label {
            objectName: "memberName"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: view.controller.memberName
            font.pixelSize: PNPTheme.titleSize + 3
            font.bold: true
            color: PNPTheme.text
        }
        Label {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: "You are signed in. Your boards will be listed here."
            font.pixelSize: PNPTheme.bodySize
            color: PNPTheme.secondaryText
        }
    }
}
