import QtQuick
import QtQuick.Controls
import Pinloom.Screens as Screens

// The new-board form: name, organization, visibility, and "Create".
Rectangle {
    id: view

    required property Screens.PNPCreateBoardViewController controller

    color: PNPTheme.groupedBackground

    Column {
        x: PNPTheme.screenMargin
        y: PNPTheme.formTop
        width: Math.min(view.width - 2 * PNPTheme.screenMargin, PNPTheme.formMaxWidth)
        spacing: PNPTheme.spacingMedium

        TextField {
            objectName: "nameField"
            width: parent.width
            placeholderText: "New Board"
            focus: true
            text: view.controller.name
            enabled: !view.controller.creating
            onTextEdited: view.controller.name = text
            onAccepted: view.controller.nameFieldReturnPressed()
        }
        ComboBox {
            objectName: "organizationChooser"
            width: parent.width
            model: view.controller.organizationTitles
            currentIndex: view.controller.organizationIndex
            enabled: view.controller.organizationChoosable
            onActivated: (row) => view.controller.selectOrganizationRow(row)
        }
        ComboBox {
            width: parent.width
            model: view.controller.visibilityTitles
            currentIndex: view.controller.visibilityIndex
            enabled: view.controller.visibilityChoosable
            onActivated: (row) => view.controller.selectVisibilityRow(row)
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
