import QtQuick
import QtQuick.Controls
import Pinloom.Screens as Screens

// The member menu popover: the member's header, the three buttons and the version.
Rectangle {
    id: view

    required property Screens.PNPMemberMenuViewController controller

    color: PNPTheme.groupedBackground

    Column {
        anchors { left: parent.left; right: parent.right; top: parent.top }
        spacing: 16

        PNPMemberProfileHeaderView {
            width: parent.width
            height: 96
            picture: view.controller.memberImage
            fullName: view.controller.fullName
            userName: view.controller.username
        }
        Column {
            x: 16
            width: parent.width - 32
            spacing: 10
            PNPPrimaryButton {
                objectName: "changeAvatarButton"
                width: parent.width
                text: "Change Avatar"
                enabled: view.controller.changeAvatarEnabled
                onClicked: view.controller.changeAvatar()
            }
            PNPPrimaryButton {
                objectName: "clearCachedDataButton"
                width: parent.width
                text: "Clear Cached Data"
                onClicked: view.controller.clearCachedData()
            }
            Button {
                objectName: "logOutButton"
                width: parent.width
                height: 44
                text: "Log Out"
                font.pixelSize: PNPTheme.titleSize
                palette.buttonText: PNPTheme.failure
                onClicked: view.controller.logOut()
            }
        }
    }
    Label {
        objectName: "versionLabel"
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 12 }
        text: view.controller.version
        color: PNPTheme.secondaryText
        font.pixelSize: PNPTheme.smallSize
    }
}
