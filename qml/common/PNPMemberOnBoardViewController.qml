import QtQuick
import QtQuick.Controls
import Pinloom.Screens as Screens

// One member of the board: picture, names, the role row and "Slide to remove".
Rectangle {
    id: view

    required property Screens.PNPMemberOnBoardViewController controller

    color: PNPTheme.groupedBackground

    Column {
        x: PNPTheme.screenMargin
        y: PNPTheme.formTop
        width: Math.min(view.width - 2 * PNPTheme.screenMargin, PNPTheme.formMaxWidth)
        spacing: PNPTheme.spacingMedium

        Row {
            spacing: PNPTheme.spacingMedium
            PNPMemberImageView {
                width: PNPTheme.profilePictureSize
                height: PNPTheme.profilePictureSize
                picture: view.controller.picture
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                Label {
                    text: view.controller.fullName
                    font.pixelSize: PNPTheme.titleSize
                    color: PNPTheme.text
                }
                Label {
                    text: view.controller.username
                    font.pixelSize: PNPTheme.bodySize
                    color: PNPTheme.secondaryText
                }
            }
        }
        PNPFormDetailRow {
            objectName: "roleRow"
            width: parent.width
            title: view.controller.roleTitle
            detail: view.controller.roleText
            disclosure: view.controller.roleRowSelectable
            enabled: view.controller.roleRowSelectable
            onClicked: view.controller.didSelectRoleRow()
        }
        PNPSlideButton {
            objectName: "slideToRemoveButton"
            width: parent.width
            text: view.controller.slideToRemoveTitle
            slideEnabled: view.controller.slideToRemoveEnabled
            onTriggered: view.controller.didSlideToRemove()
        }
        Label {
            width: parent.width
            visible: text !== ""
            text: view.controller.explanatoryText
            wrapMode: Text.WordWrap
            font.pixelSize: PNPTheme.footnoteSize
            color: PNPTheme.secondaryText
        }
    }
}
