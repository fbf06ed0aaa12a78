pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Pinloom.Screens as Screens

// The service's members found: their rows, the empty state, the loading overlay and the invitation.
Rectangle {
    id: view

    required property Screens.PNPManageBoardMembersWebResultsViewController controller

    color: PNPTheme.background

    ListView {
        anchors.fill: parent
        clip: true
        model: view.controller.results
        delegate: PNPMemberBoardSearchResultCell {
            required property int index
            width: ListView.view.width
            addButtonTitle: view.controller.results.addButtonTitle
            onAddClicked: view.controller.didTapAddButton(index)
        }
    }
    Label {
        objectName: "emptyStateLabel"
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: PNPTheme.spacingXLarge }
        visible: view.controller.emptyStateShown
        text: view.controller.emptyStateText
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        font.pixelSize: PNPTheme.bodySize
        color: PNPTheme.secondaryText
    }
    Column {
        objectName: "invitationView"
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: PNPTheme.spacingLarge }
        visible: view.controller.inviteShown
        spacing: PNPTheme.spacingMedium
        Label {
            width: parent.width
            text: view.controller.invitePromptText
            wrapMode: Text.WordWrap
            font.pixelSize: PNPTheme.bodySize
            color: PNPTheme.text
        }
        TextField {
            objectName: "fullNameField"
            width: parent.width
            placeholderText: "Full name"
            text: view.controller.fullName
            focus: view.controller.fullNameFocused
            onTextEdited: view.controller.fullName = text
            onAccepted: view.controller.didTapInviteButton()
        }
        PNPPrimaryButton {
            objectName: "inviteButton"
            width: parent.width
            text: "Invite"
            onClicked: view.controller.didTapInviteButton()
        }
    }
    Rectangle {
        anchors.fill: parent
        visible: view.controller.loadingShown
        color: PNPTheme.veil
        opacity: PNPTheme.veilOpacity
        BusyIndicator { anchors.centerIn: parent; running: parent.visible }
    }
}
