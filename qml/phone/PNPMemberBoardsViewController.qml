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
            anchors { left: parent.left; leftMargin: PNPTheme.spacingXSmall; verticalCenter: parent.verticalCenter }
            text: "☰"
            font.pixelSize: PNPTheme.titleSize
            palette.buttonText: PNPTheme.tint
            onClicked: view.controller.showMenu()
        }
        PNPMemberImageButton {
            objectName: "memberButton"
            anchors { left: parent.left; leftMargin: PNPTheme.controlHeight; verticalCenter: parent.verticalCenter }
            button: view.controller.memberButton
            onClicked: view.controller.showMenu()
        }
        Item {
            anchors { right: parent.right; top: parent.top; bottom: parent.bottom }
            width: PNPTheme.wideToolButtonWidth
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
                    anchors { right: parent.right; rightMargin: -PNPTheme.spacing; top: parent.top; topMargin: -PNPTheme.spacingTiny }
                    width: Math.max(PNPTheme.smallBadgeHeight, badgeText.implicitWidth + PNPTheme.spacing)
                    height: PNPTheme.smallBadgeHeight
                    radius: PNPTheme.smallBadgeHeight / 2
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
            height: PNPTheme.hairline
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
                anchors { left: parent.left; leftMargin: PNPTheme.spacing; right: refreshing.left; rightMargin: PNPTheme.spacing; verticalCenter: parent.verticalCenter }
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
                anchors { right: cancel.left; rightMargin: PNPTheme.spacingXSmall; verticalCenter: parent.verticalCenter }
                width: running ? PNPTheme.activityIndicatorSize : 0
                height: PNPTheme.activityIndicatorSize
                running: view.controller.refreshing
                visible: running
            }
            ToolButton {
                id: cancel
                objectName: "cancelSearchButton"
                visible: view.controller.searchBarEditing
                anchors { right: parent.right; rightMargin: PNPTheme.spacingXSmall; verticalCenter: parent.verticalCenter }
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
                anchors { left: parent.left; leftMargin: PNPTheme.spacingLarge; right: parent.right; rightMargin: PNPTheme.spacingLarge
                          bottom: row.isHeader ? parent.bottom : undefined; bottomMargin: PNPTheme.spacingSmall
                          top: row.isFooter ? parent.top : undefined; topMargin: PNPTheme.spacingSmall }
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
                    anchors { left: parent.left; leftMargin: PNPTheme.spacingLarge; right: mark.left; rightMargin: PNPTheme.spacing; verticalCenter: parent.verticalCenter }
                    spacing: PNPTheme.spacingTiny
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
                    anchors { right: parent.right; rightMargin: PNPTheme.spacingLarge; verticalCenter: parent.verticalCenter }
                    visibility: row.visibility
                    text: row.visibilityText
                }
                Rectangle {
                    anchors { left: parent.left; leftMargin: PNPTheme.spacingLarge; right: parent.right; bottom: parent.bottom }
                    height: PNPTheme.hairline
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
