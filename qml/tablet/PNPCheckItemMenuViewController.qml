import QtQuick
import QtQuick.Controls
import Pinloom.Screens as Screens

// The check item menu popover: slide to delete the item, or turn it into a card.
Rectangle {
    id: view

    required property Screens.PNPCheckItemMenuViewController controller

    color: PNPTheme.groupedBackground

    Column {
        anchors { fill: parent; margins: view.controller.inset }
        spacing: view.controller.inset
        PNPSlideButton {
            objectName: "deleteCheckItemSlider"
            width: parent.width
            height: (parent.height - parent.spacing) / 2
            text: view.controller.deleteSliderTitle
            onTriggered: view.controller.didSlideToDelete()
        }
        Button {
            objectName: "convertToCardButton"
            width: parent.width
            height: (parent.height - parent.spacing) / 2
            text: view.controller.convertButtonTitle
            font.pixelSize: PNPTheme.bodySize
            palette.button: PNPTheme.whiteButton
            palette.buttonText: PNPTheme.text
            onClicked: view.controller.didTapConvertButton()
        }
    }
}
