import QtQuick
import QtQuick.Controls
import Pinloom.Screens as Screens

// The tablet's boards list: the tool row (filter, refresh, boards menu, notifications, the member's
// picture for the member menu) and one section per
// organization with a grid of board thumbnails, the "Add Board" button or its inline form.
Rectangle {
    id: view

    required property Screens.PNPMemberBoardsPadViewController controller

    color: "#2c3e50"

    Rectangle {
        id: tools
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: PNPTheme.barHeight
        color: "#22313f"
        z: 1

        ToolButton {
            id: filterButton
            objectName: "filterButton"
            anchors { left: parent.left; leftMargin: 12; verticalCenter: parent.verticalCenter }
            text: view.controller.filterTitle + " ▾"
            font.pixelSize: PNPTheme.bodySize
            palette.buttonText: "white"
            onClicked: filterMenu.open()
            Menu {
                id: filterMenu
                y: filterButton.height
                MenuItem { text: (view.controller.filter === 0 ? "✓ " : "    ") + "Open Boards"; onTriggered: view.controller.filter = 0 }
                MenuItem { text: (view.controller.filter === 1 ? "✓ " : "    ") + "Archived Boards"; onTriggered: view.controller.filter = 1 }
            }
        }
        Row {
            anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
            spacing: 4
            Item {
                width: 40; height: 40
                ToolButton {
                    objectName: "refreshButton"
                    anchors.fill: parent
                    visible: !view.controller.refreshing
                    text: "⟳"
                    font.pixelSize: PNPTheme.titleSize + 2
                    palette.buttonText: "white"
                    onClicked: view.controller.refresh()
                }
                BusyIndicator { anchors.fill: parent; running: view.controller.refreshing; visible: running }
            }
            ToolButton {
                id: menuButton
                objectName: "boardsMenuButton"
                text: "Boards"
                font.pixelSize: PNPTheme.bodySize
                palette.buttonText: "white"
                onClicked: {
                    const point = menuButton.mapToItem(null, menuButton.width / 2, menuButton.height)
                    view.controller.showBoardsMenu(point.x, point.y)
                }
            }
            ToolButton {
                id: notificationsButton
                objectName: "notificationsButton"
                text: "Notifications"
                font.pixelSize: PNPTheme.bodySize
                palette.buttonText: "white"
                onClicked: {
                    const point = notificationsButton.mapToItem(null, notificationsButton.width / 2, notificationsButton.height)
                    view.controller.showNotificationsAt(point.x, point.y)
                }
                Rectangle {
                    visible: view.controller.notificationsBadge !== ""
                    anchors { right: parent.right; top: parent.top }
                    width: Math.max(20, badge.implicitWidth + 10); height: 20; radius: 10
                    color: PNPTheme.failure
                    Label { id: badge; anchors.centerIn: parent; text: view.controller.notificationsBadge; color: "white"; font.pixelSize: PNPTheme.smallSize; font.bold: true }
                }
            }
            Item {
                width: 44; height: 40
                PNPMemberImageView {
                    id: memberButton
                    objectName: "memberButton"
                    anchors.centerIn: parent
                    width: 32; height: 32
                    picture: view.controller.memberImage
                    MouseArea {
                        anchors.fill: parent
                        onClicked: {
                            const point = memberButton.mapToItem(null, memberButton.width / 2, memberButton.height)
                            view.controller.showMemberMenu(point.x, point.y)
                        }
                    }
                }
            }
        }
    }

    ListView {
        id: sections
        objectName: "boardSections"
        anchors { left: parent.left; right: parent.right; top: tools.bottom; bottom: parent.bottom }
        clip: true
        model: view.controller.rows
        bottomMargin: 32

        delegate: Column {
            id: section
            required property int index
            required property string title
            required property string countText
            required property var boards
            required property bool canAdd
            required property string emptyText
            required property bool adding
            width: sections.width
            topPadding: 20
            spacing: 12

            Row {
                x: 64
                spacing: 12
                Label { text: section.title; color: "white"; font.pixelSize: PNPTheme.titleSize + 5; font.bold: true }
                Label { anchors.baseline: parent.children[0].baseline; text: section.countText; color: "#bdc3c7"; font.pixelSize: PNPTheme.bodySize }
            }
            Flow {
                x: 64
                width: section.width - 128
                spacing: 64
                Repeater {
                    model: section.boards
                    delegate: PNPBoardThumbnail {
                        required property var modelData
                        required property int index
                        name: modelData.name
                        visibility: modelData.visibility
                        columns: modelData.columns
                        placeholder: modelData.placeholder
                        onTapped: view.controller.selectBoard(section.index, index)
                    }
                }
                Rectangle {
                    visible: section.canAdd && !section.adding
                    objectName: "addBoardButton"
                    width: 256; height: 192; radius: 6
                    color: "transparent"
                    border { color: "#95a5a6"; width: 2 }
                    Label { anchors.centerIn: parent; horizontalAlignment: Text.AlignHCenter; text: "Add\nBoard"; color: "#ecf0f1"; font.pixelSize: PNPTheme.titleSize + 3 }
                    MouseArea { anchors.fill: parent; onClicked: view.controller.beginAddingBoard(section.index) }
                }
                Rectangle {
                    visible: section.adding
                    width: 256; height: 192; radius: 6
                    color: "#ecf0f1"
                    Column {
                        anchors { fill: parent; margins: 16 }
                        spacing: 12
                        TextField {
                            id: nameField
                            objectName: "addBoardNameField"
                            width: parent.width
                            placeholderText: "Board name"
                            enabled: !view.controller.addingBoard
                            focus: section.adding
                            onAccepted: view.controller.addBoardFromForm(text)
                        }
                        ComboBox {
                            width: parent.width
                            visible: !view.controller.addingBoard
                            model: section.adding ? view.controller.addBoardVisibilityChoices : []
                            currentIndex: view.controller.addBoardVisibilityIndex
                            textRole: "title"
                            onActivated: (i) => view.controller.addBoardVisibility = model[i].visibility
                        }
                        Row {
                            spacing: 8
                            Button { text: "Add"; enabled: !view.controller.addingBoard; onClicked: view.controller.addBoardFromForm(nameField.text) }
                            Button { text: "Cancel"; enabled: !view.controller.addingBoard; onClicked: view.controller.cancelAddingBoard() }
                            BusyIndicator { height: 32; running: view.controller.addingBoard; visible: running }
                        }
                    }
                }
            }
            Label {
                visible: section.emptyText !== ""
                x: 64
                text: section.emptyText
                color: "#bdc3c7"
                font.pixelSize: PNPTheme.bodySize
            }
        }
    }
}
