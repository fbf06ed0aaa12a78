pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Pinloom.Screens as Screens

// The current action sheet of the queue: its buttons in a column at the bottom of the window, the cancel
// button apart and the destructive one in red.
Item {
    id: sheetView

    property Screens.PNPAlertQueue sheets
    readonly property bool showing: sheets && sheets.actionSheetShowing

    visible: showing
    z: 90

    Rectangle {
        anchors.fill: parent
        color: PNPTheme.dimming
        opacity: PNPTheme.dimmingOpacity
        MouseArea {
            anchors.fill: parent
            onClicked: if (sheetView.sheets.cancelButtonIndex >= 0)
                           sheetView.sheets.answerActionSheet(sheetView.sheets.cancelButtonIndex)
        }
    }

    Column {
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: PNPTheme.spacing }
        spacing: PNPTheme.spacing

        Rectangle {
            width: parent.width
            height: buttons.height
            radius: PNPTheme.sheetCornerRadius
            color: PNPTheme.panel
            Column {
                id: buttons
                width: parent.width
                Label {
                    visible: text !== ""
                    width: parent.width
                    height: PNPTheme.statusBarHeight
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    text: sheetView.showing ? sheetView.sheets.actionSheetTitle : ""
                    color: PNPTheme.secondaryText
                    font.pixelSize: PNPTheme.smallSize
                }
                Repeater {
                    model: sheetView.showing ? sheetView.sheets.actionSheetButtons : []
                    delegate: sheetButton
                }
            }
        }

        AbstractButton {
            id: cancelButton
            readonly property int cancelIndex: sheetView.showing ? sheetView.sheets.cancelButtonIndex : -1
            visible: cancelIndex >= 0
            width: parent.width
            height: PNPTheme.sheetButtonHeight
            onClicked: sheetView.sheets.answerActionSheet(cancelIndex)
            contentItem: Label {
                text: cancelButton.cancelIndex >= 0 ? sheetView.sheets.actionSheetButtons[cancelButton.cancelIndex] : ""
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                font.pixelSize: PNPTheme.buttonTitleSize
                font.bold: true
                color: PNPTheme.tint
            }
            background: Rectangle {
                radius: PNPTheme.sheetCornerRadius
                color: cancelButton.down ? PNPTheme.pressedPanel : PNPTheme.panel
            }
        }
    }

    Component {
        id: sheetButton
        AbstractButton {
            id: sheetButtonItem
            required property int index
            required property string modelData
            visible: index !== sheetView.sheets.cancelButtonIndex
            width: parent ? parent.width : 0
            height: visible ? PNPTheme.sheetButtonHeight : 0
            onClicked: sheetView.sheets.answerActionSheet(index)
            contentItem: Label {
                text: sheetButtonItem.modelData
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                font.pixelSize: PNPTheme.buttonTitleSize
                color: sheetButtonItem.index === sheetView.sheets.destructiveButtonIndex ? PNPTheme.failure : PNPTheme.tint
            }
            background: Rectangle {
                color: sheetButtonItem.down ? PNPTheme.pressedPanel : "transparent"
                Rectangle { width: parent.width; height: PNPTheme.hairline; color: PNPTheme.separator }
            }
        }
    }
}
