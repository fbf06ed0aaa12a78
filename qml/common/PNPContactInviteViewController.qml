import QtQuick
import QtQuick.Controls
import Pinloom.Screens as Screens

// "Invite": the full name and e-mail of a contact, and "Invite to board".
Rectangle {
    id: view

    required property Screens.PNPContactInviteViewController controller

    color: PNPTheme.groupedBackground

    Column {
        x: PNPTheme.screenMargin
        y: PNPTheme.formTop
        width: Math.min(view.width - 2 * PNPTheme.screenMargin, PNPTheme.formMaxWidth)
        spacing: PNPTheme.spacingMedium

        TextField {
            objectName: "fullNameField"
            width: parent.width
            placeholderText: "Full name"
            text: view.controller.fullName
            focus: view.controller.firstResponder === "fullName"
            onTextEdited: view.controller.fullName = text
        }
        Row {
            width: parent.width
            spacing: PNPTheme.spacingSmall
            TextField {
                objectName: "emailField"
                width: parent.width - (emailSelect.visible ? emailSelect.width + parent.spacing : 0)
                placeholderText: "Email"
                text: view.controller.email
                focus: view.controller.firstResponder === "email"
                onTextEdited: view.controller.email = text
                onAccepted: view.controller.didTapInviteButton()
            }
            Button {
                id: emailSelect
                visible: view.controller.emailSelectable
                text: "›"
                onClicked: view.controller.didTapEmailDetailButton()
            }
        }
        PNPPrimaryButton {
            objectName: "inviteToBoardButton"
            width: parent.width
            text: "Invite to board"
            onClicked: view.controller.didTapInviteButton()
        }
    }
}
