import QtQuick
import QtQuick.Controls
import Pinloom.Screens as Screens

// Log in with user name and password.
Rectangle {
    id: view

    required property Screens.PNPLogInViewController controller

    color: PNPTheme.groupedBackground

    // Takes the focus when the controller ends editing.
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
                text: "Log in to Pinora with your user name or e-mail address."
                color: PNPTheme.secondaryText
                font.pixelSize: PNPTheme.calloutSize
            }
            PNPFormField {
                objectName: "usernameField"
                width: parent.width
                placeholderText: "User name or e-mail"
                fieldName: "username"
                firstResponder: view.controller.firstResponder
                inputMethodHints: Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
                text: view.controller.username
                onTextEdited: view.controller.username = text
                onReturnPressed: view.controller.usernameReturnPressed()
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
                objectName: "logInButton"
                width: parent.width
                text: "Log In"
                enabled: !view.controller.activityIndicatorAnimating
                onClicked: view.controller.logIn()
            }
            BusyIndicator {
                anchors.horizontalCenter: parent.horizontalCenter
                running: view.controller.activityIndicatorAnimating
                visible: running
            }
            Item { width: PNPTheme.hairline; height: PNPTheme.spacing }
            PNPLinkButton {
                objectName: "googleButton"
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Log in with Google"
                onClicked: view.controller.logInWithGoogle()
            }
            PNPLinkButton {
                objectName: "forgotPasswordButton"
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Forgot your password?"
                onClicked: view.controller.forgotPassword()
            }
        }
    }
}
