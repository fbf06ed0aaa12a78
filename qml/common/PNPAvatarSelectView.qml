import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import Pinloom.Screens as Screens

// The body of both avatar screens: the member's picture with the status (spinner, then the success mark)
// over it, and the three ways to set it. The library is a file dialog limited to pictures.
Rectangle {
    id: avatarView

    required property Screens.PNPAvatarSelectViewController controller
    // The desktop's picker answers through the file dialog.
    readonly property Screens.PNPDesktopMediaPicker picker: controller.mediaPicker as Screens.PNPDesktopMediaPicker

    color: PNPTheme.groupedBackground

    Column {
        anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: PNPTheme.formTop + PNPTheme.spacingXSmall }
        width: Math.min(parent.width - 2 * PNPTheme.screenMargin, PNPTheme.narrowFormMaxWidth)
        spacing: PNPTheme.spacingMedium

        Item {
            width: parent.width
            height: PNPTheme.avatarPreviewSize
            PNPMemberImageView {
                id: picture
                objectName: "avatarPicture"
                anchors.horizontalCenter: parent.horizontalCenter
                width: PNPTheme.avatarPreviewSize; height: PNPTheme.avatarPreviewSize
                picture: avatarView.controller ? avatarView.controller.memberImage : null
            }
            Rectangle {
                objectName: "avatarStatus"
                anchors.fill: picture
                visible: avatarView.controller && avatarView.controller.statusViewShown
                radius: PNPTheme.largeCornerRadius
                color: PNPTheme.pictureVeil
                BusyIndicator {
                    anchors.centerIn: parent
                    running: avatarView.controller && avatarView.controller.activityIndicatorAnimating
                    visible: running
                }
                Label {
                    anchors.centerIn: parent
                    visible: avatarView.controller && avatarView.controller.successImageShown
                    text: "✓"
                    color: PNPTheme.pictureStatusText
                    font.pixelSize: PNPTheme.avatarInitialsSize
                    font.bold: true
                }
            }
        }
        Label {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: "Choose a picture for your profile, or show your initials instead."
            color: PNPTheme.secondaryText
            font.pixelSize: PNPTheme.smallSize
        }
        PNPPrimaryButton {
            objectName: "useNewPhotoButton"
            width: parent.width
            text: "Take New Photo"
            enabled: avatarView.controller && avatarView.controller.buttonsEnabled
            onClicked: avatarView.controller.didTapUseNewPhoto()
        }
        PNPPrimaryButton {
            id: libraryButton
            objectName: "useExistingPhotoButton"
            width: parent.width
            text: "Choose From Library"
            enabled: avatarView.controller && avatarView.controller.buttonsEnabled
            onClicked: {
                const centre = libraryButton.mapToItem(null, libraryButton.width / 2, libraryButton.height / 2)
                avatarView.controller.didTapChooseFromLibrary(centre.x, centre.y)
            }
        }
        PNPPrimaryButton {
            objectName: "useInitialsButton"
            width: parent.width
            text: "Use Initials"
            enabled: avatarView.controller && avatarView.controller.buttonsEnabled
            onClicked: avatarView.controller.didTapUseInitials()
        }
    }

    FileDialog {
        id: library
        title: "Choose a Picture"
        nameFilters: avatarView.picker ? avatarView.picker.nameFilters : []
        onAccepted: avatarView.picker.chooseFile(selectedFile)
        onRejected: avatarView.picker.cancel()
    }
    Connections {
        target: avatarView.picker
        function onPickingChanged() {
            if (avatarView.picker.pickingFromLibrary)
                library.open()
            else if (library.visible)
                library.close()
        }
    }
}
