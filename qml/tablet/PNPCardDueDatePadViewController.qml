import QtQuick
import QtQuick.Controls
import Pinloom.Screens as Screens

// The tablet's due-date popover: the picker, then Remove and Save.
Rectangle {
    id: view

    required property Screens.PNPCardDueDatePadViewController controller

    color: PNPTheme.background

    Column {
        anchors { fill: parent; margins: PNPTheme.spacingLarge }
        spacing: PNPTheme.spacingMedium
        PNPDatePicker {
            objectName: "dueDatePicker"
            width: parent.width
            year: view.controller.year
            month: view.controller.month
            day: view.controller.day
            hour: view.controller.hour
            minute: view.controller.minute
            onDateEdited: (year, month, day, hour, minute) => view.controller.setPickerDate(year, month, day, hour, minute)
        }
        Row {
            width: parent.width
            spacing: PNPTheme.spacingMedium
            // One touch at a time: while one button is pressed the other takes none.
            Button {
                id: clearButton
                objectName: "clearDueDateButton"
                width: (parent.width - parent.spacing) / 2
                enabled: !saveButton.pressed
                text: view.controller.clearButtonTitle
                font.pixelSize: PNPTheme.bodySize
                onClicked: view.controller.clearDueDate()
            }
            Button {
                id: saveButton
                objectName: "saveDueDateButton"
                width: (parent.width - parent.spacing) / 2
                enabled: !clearButton.pressed
                text: view.controller.saveButtonTitle
                font.pixelSize: PNPTheme.bodySize
                font.bold: true
                palette.button: PNPTheme.tint
                palette.buttonText: PNPTheme.tintedText
                onClicked: view.controller.saveDueDate()
            }
        }
    }
}
