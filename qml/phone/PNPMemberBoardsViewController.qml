pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Pinloom.Screens as Screens

// The phone's boards list: a tool row (menu, the member's picture, notifications with the unread badge) and
// the grouped table of boards the controller lays out, headed by the search bar.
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
        PNPMemberImageButton {
            objectName: "memberButton"
            anchors { left: parent.left; leftMargin: 44; verticalCenter: parent.verticalCenter }
            button: view.controller.memberButton
            onClicked: view.controller.showMenu()
        }
        Item {
            anchors { right: parent.right; top: parent.top; bottom: parent.bottom }
            width: 72
            ToolButton {
                objectName: "notificationsButton"
                visible: !view.controller.searchBarEditing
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
                    color: PNPTheme.notificationBadge
                    Label {
                        id: badgeText
                        anchors.centerIn: parent
                        text: view.controller.notificationsBadge
                        color: PNPTheme.notificationBadgeText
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

        // Offsets as the controller counts them: from the top of the search bar.
        readonly property real offset: contentY - originY
        // Within the scrollable range: a list that fits shows from its top.
        function showOffset() {
            contentY = originY + Math.max(0, Math.min(view.controller.contentOffset, contentHeight - height))
        }
        onOffsetChanged: view.controller.scrollViewDidScroll(offset)
        onDragEnded: view.controller.scrollViewDidEndDragging(offset)
        onMovementEnded: view.controller.scrollViewDidEndScrolling()
        Connections {
            target: view.controller
            function onContentOffsetRequested() { table.showOffset() }
        }
        Component.onCompleted: showOffset()

        header: Rectangle {
            width: table.width
            height: view.controller.searchBarHeight
            color: PNPTheme.barBackground
            TextField {
                id: search
                objectName: "searchField"
                anchors { left: parent.left; leftMargin: 8; right: refreshing.left; rightMargin: 8; verticalCenter: parent.verticalCenter }
                placeholderText: "Search boards"
                font.pixelSize: PNPTheme.bodySize
                text: view.controller.searchText
                onTextEdited: view.controller.searchText = text
                onActiveFocusChanged: view.controller.searchBarEditing = activeFocus
                onAccepted: focus = false
                Connections {
                    target: view.controller
                    function onSearchBarEditingChanged() { search.focus = view.controller.searchBarEditing }
                }
            }
            BusyIndicator {
                id: refreshing
                anchors { right: cancel.left; rightMargin: 4; verticalCenter: parent.verticalCenter }
                width: running ? 24 : 0
                height: 24
                running: view.controller.refreshing
                visible: running
            }
            ToolButton {
                id: cancel
                objectName: "cancelSearchButton"
                visible: view.controller.searchBarEditing
                anchors { right: parent.right; rightMargin: 4; verticalCenter: parent.verticalCenter }
                width: visible ? implicitWidth : 0
                text: "Cancel"
                font.pixelSize: PNPTheme.bodySize
                palette.buttonText: PNPTheme.tint
                onClicked: view.controller.cancelSearch()
            }
        }

        delegate: Item {
            id: row
            required property int index
            required property int kind
            required property string title
            required property string subtitle
            required property int visibility
            required property string visibilityText
            required property real rowHeight
            readonly property bool isHeader: kind === Screens.PNPBoardRowsModel.HeaderRow
            readonly property bool isFooter: kind === Screens.PNPBoardRowsModel.FooterRow
            readonly property bool isAddBoard: kind === Screens.PNPBoardRowsModel.AddBoardRow
            width: table.width
            height: rowHeight

            Label {
                visible: row.isHeader || row.isFooter
                anchors { left: parent.left; leftMargin: 16; right: parent.right; rightMargin: 16
                          bottom: row.isHeader ? parent.bottom : undefined; bottomMargin: 6
                          top: row.isFooter ? parent.top : undefined; topMargin: 6 }
                text: row.isHeader ? row.title.toUpperCase() : row.title
                elide: Text.ElideRight
                color: PNPTheme.secondaryText
                font.pixelSize: PNPTheme.smallSize
                horizontalAlignment: row.isFooter ? Text.AlignHCenter : Text.AlignLeft
            }
            Rectangle {
                visible: !row.isHeader && !row.isFooter
                anchors.fill: parent
                color: tap.pressed ? PNPTheme.pressedCell : PNPTheme.cell
                Column {
                    anchors { left: parent.left; leftMargin: 16; right: mark.left; rightMargin: 8; verticalCenter: parent.verticalCenter }
                    spacing: 2
                    Label {
                        width: parent.width
                        wrapMode: Text.Wrap
                        text: row.isAddBoard ? "+ " + row.title : row.title
                        color: row.isAddBoard ? PNPTheme.tint : PNPTheme.text
                        font.pixelSize: PNPTheme.titleSize
                    }
                    Label {
                        visible: row.subtitle !== ""
                        width: parent.width
                        elide: Text.ElideRight
                        text: row.subtitle
                        color: PNPTheme.secondaryText
                        font.pixelSize: PNPTheme.smallSize
                    }
                }
                PNPVisibilityMark {
                    id: mark
                    anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
                    visibility: row.visibility
                    text: row.visibilityText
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
