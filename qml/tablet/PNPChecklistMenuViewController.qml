import QtQuick
import QtQuick.Controls
import Pinloom.Screens as Screens

// The checklist menu popover: slide to delete the checklist.
Rectangle {
    id: view

    required property Screens.PNPChecklistMenuViewController controller

    color: PNPTheme.groupedBackground

    PNPSlideButton {
        objectName: "deleteChecklistSlider"
        anchors { fill: parent; margins: view.controller.inset }
        text: view.controller.deleteSliderTitle
        onTriggered: view.controller.didSlideToDelete()
    }
}
