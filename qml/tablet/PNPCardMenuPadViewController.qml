import QtQuick
import QtQuick.Controls
import Pinloom.Screens as Screens

// The tablet card menu popover: the archive button over "Slide to delete".
Rectangle {
    id: view

    required property Screens.PNPCardMenuPadViewController controller

    color: PNPTheme.groupedBackground

    Column {
        anchors { fill: parent; margins: PNPTheme.spacingSmall }
        spacing: PNPTheme.spacingSmall
        Button {
            objectName: "archiveCardButton"
            width: parent.width
            text: view.controller.archiveButtonTitle
            font.pixelSize: PNPTheme.bodySize
            palette.button: PNPTheme.whiteButton
            palette.buttonText: PNPTheme.text
            onClicked: view.controller.didTapArchiveButton()
        }
        PNPSlideButton {
            objectName: "slideToDeleteButton"
            width: parent.width
            text: view.controller.slideToDeleteText
            onTriggered: view.controller.didSlideToDelete()
        }
    }
}
