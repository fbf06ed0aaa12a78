import QtQuick
import QtQuick.Controls
import Pinloom.Screens as Screens

// The phone's due-date screen: the due date in words, the picker, the button that removes the due date,
// and the offline notice instead of the button while offline.
Rectangle {
    id: view

    required property Screens.PNPCardDueDatePhoneViewController controller

    color: PNPTheme.groupedBackground

    Column {
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: PNPTheme.screenMargin }
        spacing: PNPTheme.spacingLarge

        Label {
            objectName: "relativeTime"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: view.controller.relativeTimeText
            color: PNPTheme.text
            font.pixelSize: PNPTheme.titleSize
            font.bold: true
        }
        PNPDatePicker {
            objectName: "dueDatePicker"
            width: parent.width
            enabled: view.controller.pickerEnabled
            year: view.controller.year
            month: view.controller.month
            day: view.controller.day
            hour: view.controller.hour
            minute: view.controller.minute
            minuteStep: view.controller.minuteStep
            onDateEdited: (year, month, day, hour, minute) => view.controller.didChangeDueDate(year, month, day, hour, minute)
        }
        Button {
            objectName: "clearDueDateButton"
            width: parent.width
            visible: view.controller.clearButtonShown
            text: view.controller.clearButtonTitle
            font.pixelSize: PNPTheme.bodySize
            palette.button: PNPTheme.whiteButton
            palette.buttonText: PNPTheme.failure
            onClicked: view.controller.didTapClearButton()
        }
        Label {
            objectName: "offlineNotice"
            width: parent.width
            visible: view.controller.offlineLabelShown
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: view.controller.offlineText
            color: PNPTheme.secondaryText
            font.pixelSize: PNPTheme.smallSize
        }
    }
}
