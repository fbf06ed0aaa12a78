pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Pinloom.Screens as Screens

// The archived lists: one row per list with its name and, for a member who may edit the board, the button
// that sends it back; the "no lists" label when there are none, and the loading veil while they load.
Rectangle {
    id: view

    required property Screens.PNPArchivedListsViewController controller

    color: PNPTheme.groupedBackground

    ListView {
        id: tableView
        objectName: "archivedListsTable"
        anchors.fill: parent
        visible: !view.controller.noListsLabelShown
        clip: true
        model: view.controller.rows
        delegate: Rectangle {
            id: cell
            required property int index
            required property string name
            required property bool readonly
            width: ListView.view.width
            height: view.controller.rowHeight
            color: PNPTheme.cell
            Label {
                anchors {
                    left: parent.left; leftMargin: view.controller.nameInsetLeft
                    right: unarchiveButton.visible ? unarchiveButton.left : parent.right
                    rightMargin: view.controller.nameInsetRight
                    verticalCenter: parent.verticalCenter
                }
                text: cell.name
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: PNPTheme.bodySize
                font.bold: true
                color: PNPTheme.text
            }
            Button {
                id: unarchiveButton
                objectName: "unarchiveButton"
                visible: !cell.readonly
                anchors { right: parent.right; rightMargin: view.controller.nameInsetLeft; verticalCenter: parent.verticalCenter }
                text: view.controller.unarchiveButtonTitle
                palette.button: PNPTheme.whiteButton
                palette.buttonText: PNPTheme.text
                onClicked: view.controller.didTapUnarchiveButton(cell.index)
            }
            Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: PNPTheme.separatorHeight; color: PNPTheme.separator }
        }
        remove: Transition { NumberAnimation { property: "opacity"; to: 0; duration: PNPTheme.rowAnimationMs } }
        removeDisplaced: Transition { NumberAnimation { property: "y"; duration: PNPTheme.rowAnimationMs } }
    }

    Label {
        objectName: "noListsLabel"
        anchors.centerIn: parent
        visible: view.controller.noListsLabelShown
        text: view.controller.noListsText
        font.pixelSize: PNPTheme.titleSize
        color: PNPTheme.secondaryText
    }

    Rectangle {
        // The loading view takes every touch while it shows.
        anchors.fill: parent
        visible: view.controller.loading
        color: PNPTheme.groupedBackground
        MouseArea { anchors.fill: parent }
        BusyIndicator { anchors.centerIn: parent; running: parent.visible }
    }
}
