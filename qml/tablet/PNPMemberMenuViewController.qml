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
        spacing: PNPTheme.spacingLarge

        PNPMemberProfileHeaderView {
            width: parent.width
            height: PNPTheme.profileHeaderHeight
            picture: view.controller.memberImage
            fullName: view.controller.fullName
            userName: view.controller.username
        }
        Column {
            x: PNPTheme.spacingLarge
            width: parent.width - 2 * PNPTheme.spacingLarge
            spacing: PNPTheme.spacingMedium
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
                height: PNPTheme.controlHeight
                text: "Log Out"
                font.pixelSize: PNPTheme.titleSize
                palette.buttonText: PNPTheme.failure
                onClicked: view.controller.logOut()
            }
        }
    }
    Label {
        objectName: "versionLabel"
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: PNPTheme.spacingMedium }
        text: view.controller.version
        color: PNPTheme.secondaryText
        font.pixelSize: PNPTheme.smallSize
    }
}
