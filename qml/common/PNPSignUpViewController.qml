import QtQuick
import QtQuick.Controls
import Pinloom.Screens as Screens

// A new account: name, e-mail and password.
Rectangle {
    id: view

    required property Screens.PNPSignUpViewController controller

    color: PNPTheme.groupedBackground

    Item {
        id: focusSink
        focus: view.controller.firstResponder === ""
    }

    Flickable {
        anchors.fill: parent
        contentHeight: form.height + 2 * PNPTheme.formTop
        clip: true

        Column {
            id: form
            x: PNPTheme.screenMargin
            y: PNPTheme.formTop
            width: Math.min(view.width - 2 * PNPTheme.screenMargin, PNPTheme.formMaxWidth)
            spacing: PNPTheme.spacingMedium

            Label {
                width: parent.width
                wrapMode: Text.WordWrap
                text: "Create a free Pinora account."
                color: PNPTheme.secondaryText
                font.pixelSize: PNPTheme.calloutSize
            }
            PNPFormField {
                objectName: "nameField"
                width: parent.width
                placeholderText: "Full name"
                fieldName: "name"
                firstResponder: view.controller.firstResponder
                text: view.controller.fullName
                onTextEdited: view.controller.fullName = text
                onReturnPressed: view.controller.nameReturnPressed()
            }
            PNPFormField {
                objectName: "emailField"
                width: parent.width
                placeholderText: "E-mail"
                fieldName: "email"
                firstResponder: view.controller.firstResponder
                inputMethodHints: Qt.ImhEmailCharactersOnly
                text: view.controller.email
                onTextEdited: view.controller.email = text
                onReturnPressed: view.controller.emailReturnPressed()
            }
            PNPFormField {
                objectName: "passwordField"
                width: parent.width
                placeholderText: "Password"
                echoMode: TextInput.Password
                fieldName: "password"
                firstResponder: view.controller.firstResponder
                text: view.controller.password
                onTextEdited: view.controller.password = text
                onReturnPressed: view.controller.passwordReturnPressed()
            }
            PNPPrimaryButton {
                objectName: "signUpButton"
                width: parent.width
                text: "Sign Up"
                enabled: !view.controller.activityIndicatorAnimating
                onClicked: view.controller.signUp()
            }
            BusyIndicator {
                anchors.horizontalCenter: parent.horizontalCenter
                running: view.controller.activityIndicatorAnimating
                visible: running
            }
            Label {
                width: parent.width
                wrapMode: Text.WordWrap
                horizontalAlignment: Text.AlignHCenter
                text: "By signing up you agree to the"
                color: PNPTheme.secondaryText
                font.pixelSize: PNPTheme.smallSize
            }
            PNPLinkButton {
                objectName: "termsButton"
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Terms of Service"
                onClicked: view.controller.showTermsOfService()
            }
        }
    }
}
