import QtQuick
import QtQuick.Controls
import Pinloom.Screens as Screens

// The list menu popover: one white button that archives the list.
Rectangle {
    id: view

    required property Screens.PNPListMenuViewController controller

    color: PNPTheme.groupedBackground

    Button {
        objectName: "archiveListButton"
        anchors { fill: parent; margins: view.controller.buttonInset }
        text: view.controller.archiveListButtonTitle
        font.pixelSize: PNPTheme.bodySize
        palette.button: PNPTheme.whiteButton
        palette.buttonText: PNPTheme.text
        onClicked: view.controller.didTapArchiveListButton()
    }
}
