import QtQuick
import QtQuick.Controls
import Pinloom.Screens as Screens

// The new-board form: name, organization, visibility, and "Create".
Rectangle {
    id: view

    required property Screens.PNPCreateBoardViewController controller

    color: PNPTheme.groupedBackground

    Column {
        x: 20
        y: 24
        width: Math.min(view.width - 40, 400)
        spacing: 12

        TextField {
            objectName: "nameField"
            width: parent.width
            placeholderText: "New Board"
            focus: true
            text: view.controller.name
            enabled: !view.controller.creating
            onTextEdited: view.controller.name = text
            onAccepted: if (text.trim() !== "") view.controller.create()
        }
        Label {
            width: parent.width
            text: "Organization: " + view.controller.organizationName
            elide: Text.ElideRight
            font.pixelSize: PNPTheme.bodySize
            color: PNPTheme.text
        }
        ComboBox {
            width: parent.width
            model: view.controller.visibilityChoices
            textRole: "title"
            enabled: !view.controller.creating && count > 1
            currentIndex: {
                for (let i = 0; i < count; ++i)
                    if (model[i].visibility === view.controller.visibility)
                        return i
                return -1
            }
            onActivated: (i) => view.controller.visibility = model[i].visibility
        }
        PNPPrimaryButton {
            objectName: "createButton"
            width: parent.width
            text: "Create"
            enabled: !view.controller.creating
            onClicked: view.controller.create()
        }
        BusyIndicator { anchors.horizontalCenter: parent.horizontalCenter; running: view.controller.creating; visible: running }
    }
}
