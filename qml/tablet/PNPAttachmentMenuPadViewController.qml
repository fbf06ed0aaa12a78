import QtQuick
import QtQuick.Controls
import Pinloom.Screens as Screens

// The tablet's attachment menu popover: the cover button (when the attachment can be a cover) over
// "Slide to Delete".
Rectangle {
    id: view

    required property Screens.PNPAttachmentMenuPadViewController controller

    color: PNPTheme.groupedBackground

    Column {
        anchors { fill: parent; margins: PNPTheme.spacingSmall }
        spacing: PNPTheme.spacingSmall
        Button {
            objectName: "toggleCoverButton"
            width: parent.width
            visible: view.controller.coverButtonShown
            text: view.controller.coverButtonTitle
            font.pixelSize: PNPTheme.bodySize
            palette.button: PNPTheme.whiteButton
            palette.buttonText: PNPTheme.text
            onClicked: view.controller.didTapCoverButton()
        }
        PNPSlideButton {
            objectName: "slideToDeleteButton"
            width: parent.width
            text: view.controller.slideToDeleteText
            onTriggered: view.controller.didSlideToDelete()
        }
    }
}
