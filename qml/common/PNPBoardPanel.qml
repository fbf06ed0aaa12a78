import QtQuick
import QtQuick.Controls
import Pinloom.Screens as Screens

// The panel over a board that cannot be shown: why (not cached, not found, archived) and, for an archived
// board, the reopen button or why it cannot be reopened here.
Column {
    id: panel

    required property Screens.PNPBoardViewController screen

    spacing: PNPTheme.spacingMedium
    Label {
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        text: panel.screen.panelText
        font.pixelSize: PNPTheme.titleSize
        font.bold: true
        color: PNPTheme.labelText
    }
    Button {
        anchors.horizontalCenter: parent.horizontalCenter
        visible: panel.screen.showsReopenButton
        enabled: panel.screen.reopenButtonEnabled
        text: panel.screen.reopenButtonTitle
        onClicked: panel.screen.didTapReopenBoardButton()
    }
    Label {
        visible: panel.screen.cannotReopenBoardText !== ""
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        text: panel.screen.cannotReopenBoardText
        font.pixelSize: PNPTheme.bodySize
        color: PNPTheme.labelText
    }
}
