import QtQuick
import QtQuick.Controls
import Pinloom.Screens as Screens

// The phone's boards list: a tool row (menu, the member's picture, notifications with the unread badge),
// the search field and the grouped table of boards the controller lays out.
Rectangle {
    id: view

    required property Screens.PNPMemberBoardsViewController controller

    color: PNPTheme.groupedBackground

    Rectangle {
        id: tools
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: PNPTheme.barHeight
        color: PNPTheme.barBackground
        z: 1

        ToolButton {
            objectName: "menuButton"
            anchors { left: parent.left; leftMargin: 4; verticalCenter: parent.verticalCenter }
            text: "☰"
            font.pixelSize: PNPTheme.titleSize
            palette.buttonText: PNPTheme.tint
            onClicked: view.controller.showMenu()
        }
        PNPMemberImageView {
            id: memberButton
            objectName: "memberButton"
            anchors { left: parent.left; leftMargin: 44; verticalCenter: parent.verticalCenter }
            width: 30; height: 30
            picture: view.controller.memberImage
            MouseArea { anchors.fill: parent; onClicked: view.controller.showMenu() }
        }
        TextField {
            id: search
            objectName: "searchField"
            anchors { left: memberButton.right; leftMargin: 8; right: searchEnd.left; rightMargin: 8; verticalCenter: parent.verticalCenter }
            placeholderText: "Search boards"
            font.pixelSize: PNPTheme.bodySize
            text: view.controller.searchText
            onTextEdited: view.controller.searchText = text
        }
        Item {
            id: searchEnd
            anchors { right: parent.right; top: parent.top; bottom: parent.bottom }
            width: 72
            ToolButton {
                objectName: "cancelSearchButton"
                visible: search.activeFocus || view.controller.filtering
                anchors.centerIn: parent
                text: "Cancel"
                font.pixelSize: PNPTheme.bodySize
                palette.buttonText: PNPTheme.tint
                onClicked: { view.controller.cancelSearch(); search.focus = false }
            }
            ToolButton {
                objectName: "notificationsButton"
                visible: !(search.activeFocus || view.controller.filtering)
                anchors.centerIn: parent
                text: "Inbox"
                font.pixelSize: PNPTheme.bodySize
                palette.buttonText: PNPTheme.tint
                onClicked: view.controller.showNotifications()
                // Beside the label's end rather than over it.
                Rectangle {
                    visible: view.controller.notificationsBadge !== ""
                    anchors { right: parent.right; rightMargin: -10; top: parent.top; topMargin: -2 }
                    width: Math.max(18, badgeText.implicitWidth + 8)
                    height: 18
                    radius: 9
                    color: PNPTheme.failure
                    Label {
                        id: badgeText
                        anchors.centerIn: parent
                        text: view.controller.notificationsBadge
                        color: "white"
                        font.pixelSize: PNPTheme.smallSize
                        font.bold: true
                    }
                }
            }
        }
        Rectangle {
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: 1
            color: PNPTheme.separator
        }
    }

    ListView {
        id: table
        objectName: "boardsTable"
        anchors { left: parent.left; right: parent.right; top: tools.bottom; bottom: parent.bottom }
        clip: true
        model: view.controller.rows
        // Pulling down past the top asks for a refresh (not while searching).
        onDragEnded: if (contentY < -64 && !view.controller.filtering) view.controller.loadDataFromServer()

        header: Item {
            width: table.width
            height: view.controller.refreshing ? 32 : 8
            BusyIndicator {
                anchors.centerIn: parent
                height: 24
                running: view.controller.refreshing
                visible: running
            }
        }

        delegate: Item {
            id: row
            required property int index
            required property string kind
            required property string title
            required property var subtitle
            required property var visibility
            width: table.width
            height: kind === "header" ? 40 : kind === "footer" ? 36 : Math.max(44, cell.implicitHeight + 22)

            Label {
                visible: row.kind === "header" || row.kind === "footer"
                anchors { left: parent.left; leftMargin: 16; right: parent.right; rightMargin: 16
                          bottom: row.kind === "header" ? parent.bottom : undefined; bottomMargin: 6
                          top: row.kind === "footer" ? parent.top : undefined; topMargin: 6 }
                text: row.kind === "header" ? row.title.toUpperCase() : row.title
                elide: Text.ElideRight
                color: PNPTheme.secondaryText
                font.pixelSize: PNPTheme.smallSize
                horizontalAlignment: row.kind === "footer" ? Text.AlignHCenter : Text.AlignLeft
            }
            Rectangle {
                visible: row.kind === "board" || row.kind === "addBoard"
                anchors.fill: parent
                color: tap.pressed ? "#d9d9d9" : "white"
                Column {
                    id: cell
                    anchors { left: parent.left; leftMargin: 16; right: mark.left; rightMargin: 8; verticalCenter: parent.verticalCenter }
                    spacing: 2
                    Label {
                        width: parent.width
                        wrapMode: Text.Wrap
                        text: row.kind === "addBoard" ? "+ " + row.title : row.title
                        color: row.kind === "addBoard" ? PNPTheme.tint : PNPTheme.text
                        font.pixelSize: PNPTheme.titleSize
                    }
                    Label {
                        visible: !!row.subtitle
                        width: parent.width
                        elide: Text.ElideRight
                        text: row.subtitle || ""
                        color: PNPTheme.secondaryText
                        font.pixelSize: PNPTheme.smallSize
                    }
                }
                PNPVisibilityMark {
                    id: mark
                    anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
                    visibility: row.visibility || ""
                }
                Rectangle {
                    anchors { left: parent.left; leftMargin: 16; right: parent.right; bottom: parent.bottom }
                    height: 1
                    color: PNPTheme.separator
                }
                MouseArea {
                    id: tap
                    anchors.fill: parent
                    onClicked: view.controller.selectRow(row.index)
                }
            }
        }
    }
}
