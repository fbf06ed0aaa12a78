import QtQuick
import QtQuick.Controls
import Pinloom.Screens as Screens

// The vote popover: who has voted, and the button that votes or takes the vote back.
Rectangle {
    id: view

    required property Screens.PNPCardVoteViewController controller

    color: PNPTheme.background

    Column {
        anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: PNPTheme.spacingLarge }
        spacing: PNPTheme.spacingMedium
        Label {
            objectName: "voteCount"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: view.controller.voteCountText
            color: PNPTheme.text
            font.pixelSize: PNPTheme.bodySize
        }
        Button {
            objectName: "voteButton"
            readonly property bool green: view.controller.voteButtonStyle === Screens.PNPCardVoteViewController.ButtonStyle.Green
            width: parent.width
            text: view.controller.voteButtonTitle
            font.pixelSize: PNPTheme.bodySize
            font.bold: true
            palette.button: green ? PNPTheme.progressFill : PNPTheme.whiteButton
            palette.buttonText: green ? PNPTheme.tintedText : PNPTheme.text
            onClicked: view.controller.didTapVoteButton()
        }
    }
}
