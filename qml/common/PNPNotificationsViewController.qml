pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Pinloom.Screens as Screens

// The member's notifications: one action row each, unread ones on the unread background, pull-to-refresh
// (when the screen allows it), more rows when scrolled to the end, and a note when there are none.
Rectangle {
    id: view

    required property Screens.PNPNotificationsViewController controller

    color: PNPTheme.background

    ListView {
        id: table
        objectName: "notificationsTable"
        anchors.fill: parent
        clip: true
        model: view.controller.submodelRows
        onDragEnded: view.controller.scrollViewDidEndDragging(contentY - originY)
        // Asked for after the layout pass that reached the end, not from inside it.
        onAtYEndChanged: if (atYEnd && count > 0 && view.controller.infiniteScrollingShown
                                 && !view.controller.infiniteScrollingRunning)
                             endReached.start()

        Timer {
            id: endReached
            interval: 0
            onTriggered: view.controller.didScrollToEnd()
        }

        header: Item {
            readonly property bool shown: view.controller.allowsPullToRefresh
                                          && (view.controller.pullToRefreshRunning || view.controller.offline)
            width: table.width
            height: shown ? PNPTheme.spacingGiant : 0
            visible: shown
            BusyIndicator {
                anchors.centerIn: parent
                height: PNPTheme.activityIndicatorSize
                running: view.controller.pullToRefreshRunning
                visible: running
            }
            Label {
                anchors.centerIn: parent
                visible: !view.controller.pullToRefreshRunning && view.controller.offline
                text: "Offline"
                color: PNPTheme.secondaryText
                font.pixelSize: PNPTheme.smallSize
            }
        }

        footer: Item {
            width: table.width
            height: view.controller.infiniteScrollingShown ? PNPTheme.controlHeight : 0
            visible: view.controller.infiniteScrollingShown
            BusyIndicator {
                anchors.centerIn: parent
                height: PNPTheme.activityIndicatorSize
                running: view.controller.infiniteScrollingRunning
            }
        }

        delegate: Rectangle {
            id: row
            required property int index
            required property string styledSentence
            required property var date
            required property bool unread
            required property string comment
            width: table.width
            height: Math.max(PNPTheme.notificationRowMinimumHeight, text.implicitHeight + 2 * PNPTheme.spacingMedium)
            color: tap.pressed ? PNPTheme.pressedCell : row.unread ? PNPTheme.unreadCell : PNPTheme.cell

            Rectangle {
                visible: row.unread
                anchors { left: parent.left; top: parent.top; bottom: parent.bottom }
                width: PNPTheme.unreadMarkWidth
                color: PNPTheme.tint
            }
            Column {
                id: text
                anchors { left: parent.left; leftMargin: PNPTheme.spacingMedium; right: parent.right; rightMargin: PNPTheme.spacingMedium
                          verticalCenter: parent.verticalCenter }
                spacing: PNPTheme.spacingTiny
                Text {
                    width: parent.width
                    wrapMode: Text.Wrap
                    textFormat: Text.RichText
                    text: row.styledSentence
                    font.pixelSize: PNPTheme.bodySize
                    color: PNPTheme.text
                    onLinkActivated: link => view.controller.openLinkInSentence(link)
                }
                Rectangle {
                    visible: row.comment !== ""
                    width: parent.width
                    height: commentText.implicitHeight + 2 * PNPTheme.spacingSmall
                    radius: PNPTheme.smallCornerRadius
                    color: PNPTheme.quote
                    border { width: PNPTheme.hairline; color: PNPTheme.separator }
                    Label {
                        id: commentText
                        anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: PNPTheme.spacingSmall }
                        wrapMode: Text.Wrap
                        maximumLineCount: 4
                        elide: Text.ElideRight
                        text: row.comment
                        color: PNPTheme.text
                        font.pixelSize: PNPTheme.smallSize
                    }
                }
                Label {
                    text: view.controller.dateText(row.date)
                    color: PNPTheme.secondaryText
                    font.pixelSize: PNPTheme.footnoteSize
                }
            }
            Rectangle {
                anchors { left: parent.left; leftMargin: PNPTheme.spacingMedium; right: parent.right; bottom: parent.bottom }
                height: PNPTheme.hairline
                color: PNPTheme.separator
            }
            MouseArea {
                id: tap
                anchors.fill: parent
                z: -1
                onClicked: view.controller.selectRow(row.index)
            }
        }
    }

    Column {
        objectName: "noNotificationsView"
        visible: view.controller.noNotificationsViewShown
        anchors.centerIn: parent
        width: parent.width - 2 * PNPTheme.screenMargin
        spacing: PNPTheme.spacingSmall
        Label {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: "No notifications"
            color: PNPTheme.text
            font.pixelSize: PNPTheme.titleSize
            font.bold: true
        }
        Label {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: "When someone mentions you, adds you to a card or a board, you will see it here."
            color: PNPTheme.secondaryText
            font.pixelSize: PNPTheme.smallSize
        }
    }
}
