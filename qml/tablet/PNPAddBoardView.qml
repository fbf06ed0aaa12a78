import QtQuick
import QtQuick.Controls
import Pinloom.Screens as Screens

// The inline new-board form of the tablet boards list: the name field and the visibility button; while
// the board is sent, the name shows as a plain label beside a spinner.
Rectangle {
    id: form

    required property Screens.PNPAddBoardView controller

    radius: PNPTheme.thumbnailCornerRadius
    color: PNPTheme.addBoardForm

    // Taps on the form stay on it (a tap elsewhere closes it).
    MouseArea { anchors.fill: parent }

    Connections {
        target: form.controller
        function onChanged() {
            if (!form.controller.editing && nameField.activeFocus)
                nameField.focus = false
        }
    }
    Component.onCompleted: nameField.forceActiveFocus()

    Column {
        anchors { fill: parent; margins: PNPTheme.spacingLarge }
        spacing: PNPTheme.spacingMedium
        Row {
            width: parent.width
            spacing: PNPTheme.spacingMedium
            TextField {
                id: nameField
                objectName: "addBoardNameField"
                width: parent.width - (spinner.visible ? spinner.width + parent.spacing : 0)
                height: PNPTheme.controlHeight
                text: form.controller.boardName
                placeholderText: form.controller.namePlaceholder
                readOnly: form.controller.nameReadOnly
                font.pixelSize: PNPTheme.bodySize
                onTextEdited: form.controller.boardName = text
                onAccepted: form.controller.returnPressed()
                onActiveFocusChanged: form.controller.editing = activeFocus
                background: Rectangle {
                    color: PNPTheme.addBoardNameLabel
                    radius: nameField.readOnly ? 0 : PNPTheme.smallCornerRadius
                    border.width: nameField.readOnly ? 0 : 1
                    border.color: PNPTheme.addBoardBorder
                    Rectangle {
                        visible: nameField.readOnly
                        z: -1
                        x: PNPTheme.addBoardNameShadowOffset; y: PNPTheme.addBoardNameShadowOffset
                        width: parent.width; height: parent.height
                        color: PNPTheme.addBoardNameShadow
                    }
                }
            }
            BusyIndicator {
                id: spinner
                objectName: "addBoardSpinner"
                height: PNPTheme.controlHeight; width: height
                running: form.controller.spinnerShown
                visible: running
            }
        }
        Button {
            id: visibilityButton
            objectName: "addBoardVisibilityButton"
            visible: form.controller.visibilityButtonShown
            flat: true
            contentItem: Row {
                spacing: PNPTheme.spacingSmall
                PNPVisibilityMark {
                    anchors.verticalCenter: parent.verticalCenter
                    visibility: form.controller.visibilityMark
                }
                Label {
                    anchors.verticalCenter: parent.verticalCenter
                    text: form.controller.visibilityText + " ▾"
                    font.pixelSize: PNPTheme.bodySize
                    color: PNPTheme.text
                }
            }
            onClicked: {
                const point = visibilityButton.mapToItem(null, visibilityButton.width / 2, visibilityButton.height)
                form.controller.didTapVisibilityButton(point.x, point.y)
            }
        }
    }
}
