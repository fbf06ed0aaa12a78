pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Pinloom.Screens as Screens

// The tablet card screen's activity tab: the comment composer (for members who may comment) with Add and
// Cancel while writing, then the waiting comments and the card's actions, a page at a time.
Rectangle {
    id: view

    required property Screens.PNPCardActivityViewController controller

    color: PNPTheme.groupedBackground

    // Whether the point (in this view) is on the composer's text or its buttons: such taps keep the
    // comment being written.
    function isOnComposerControl(point) {
        for (const item of [commentBox, addButton, cancelButton]) {
            const local = item.mapFromItem(view, point.x, point.y)
            if (item.visible && local.x >= 0 && local.y >= 0 && local.x < item.width && local.y < item.height)
                return true
        }
        return false
    }

    function reportComment() {
        view.controller.commentEdited(commentField.text, commentField.selectionStart, commentField.selectionEnd)
    }

    Item { id: sink }
    Connections {
        target: view.controller
        function onCommentEditRequested(state) {
            commentField.text = state.text
            commentField.select(state.selectionStart, state.selectionEnd)
        }
        function onEndCommentEditingRequested() { sink.forceActiveFocus() }
    }

    Flickable {
        id: table
        objectName: "activityTable"
        anchors.fill: parent
        clip: true
        contentHeight: content.height
        onWidthChanged: view.controller.setRowWidth(width)
        onAtYEndChanged: if (atYEnd) view.controller.didScrollToEnd()

        Column {
            id: content
            width: table.width

            Rectangle {
                id: composer
                objectName: "composer"
                visible: view.controller.canComment
                width: content.width
                height: visible ? view.controller.composerHeight : 0
                color: PNPTheme.cell
                Rectangle {
                    id: commentBox
                    anchors { left: parent.left; right: parent.right; top: parent.top; margins: PNPTheme.spacingMedium }
                    height: view.controller.commentBoxHeight
                    radius: PNPTheme.smallCornerRadius
                    color: PNPTheme.fieldBackground
                    border { width: PNPTheme.hairline; color: PNPTheme.separator }
                    TextArea {
                        id: commentField
                        objectName: "commentText"
                        anchors.fill: parent
                        wrapMode: TextEdit.Wrap
                        textFormat: TextEdit.PlainText
                        placeholderText: view.controller.commentPlaceholder
                        font.pixelSize: PNPTheme.bodySize
                        background: null
                        onActiveFocusChanged: view.controller.setAddingComment(activeFocus)
                        onTextChanged: view.reportComment()
                        onCursorPositionChanged: view.reportComment()
                    }
                }
                Row {
                    anchors { right: parent.right; top: commentBox.bottom; margins: PNPTheme.spacingMedium }
                    spacing: PNPTheme.spacing
                    Button {
                        id: cancelButton
                        objectName: "commentCancelButton"
                        visible: view.controller.addingComment
                        focusPolicy: Qt.NoFocus
                        text: view.controller.cancelButtonTitle
                        onClicked: view.controller.cancelComment()
                    }
                    Button {
                        id: addButton
                        objectName: "commentAddButton"
                        visible: view.controller.addingComment
                        enabled: view.controller.commentButtonsEnabled
                        focusPolicy: Qt.NoFocus
                        text: view.controller.addButtonTitle
                        onClicked: view.controller.addComment()
                    }
                }
            }

            Repeater {
                model: view.controller.activityRows
                delegate: Rectangle {
                    id: row
                    required property int kind
                    required property real rowHeight
                    required property string styledSentence
                    required property string comment
                    required property string dateText
                    required property string statusText
                    required property Screens.PNPMemberImageView picture
                    required property bool avatarShown
                    required property bool unread
                    // The composer row is drawn above, outside the rows.
                    visible: row.kind !== Screens.PNPCardActivityRowsModel.Composer
                    width: content.width
                    height: visible ? row.rowHeight : 0
                    color: row.unread ? PNPTheme.unreadCell : PNPTheme.cell

                    PNPMemberImageView {
                        x: PNPTheme.spacingMedium
                        y: PNPTheme.spacingMedium
                        width: PNPTheme.smallPictureSize
                        height: PNPTheme.smallPictureSize
                        visible: row.avatarShown
                        picture: row.picture
                    }
                    Column {
                        anchors { left: parent.left; leftMargin: PNPTheme.smallPictureSize + 2 * PNPTheme.spacingMedium; right: parent.right
                                  rightMargin: PNPTheme.spacingMedium; top: parent.top; topMargin: PNPTheme.spacingMedium }
                        spacing: PNPTheme.spacingTiny
                        Text {
                            width: parent.width
                            visible: row.styledSentence !== ""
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
                            height: commentLabel.implicitHeight + 2 * PNPTheme.spacingSmall
                            radius: PNPTheme.smallCornerRadius
                            color: PNPTheme.quote
                            border { width: PNPTheme.hairline; color: PNPTheme.separator }
                            Label {
                                id: commentLabel
                                anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: PNPTheme.spacingSmall }
                                wrapMode: Text.Wrap
                                textFormat: Text.PlainText
                                text: row.comment
                                color: PNPTheme.text
                                font.pixelSize: PNPTheme.smallSize
                            }
                        }
                        Label {
                            text: row.statusText !== "" ? row.statusText : row.dateText
                            color: PNPTheme.secondaryText
                            font.pixelSize: PNPTheme.footnoteSize
                            font.italic: row.statusText !== ""
                        }
                    }
                    Rectangle {
                        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                        height: PNPTheme.hairline
                        color: PNPTheme.separator
                    }
                }
            }
            Item {
                width: parent.width
                height: view.controller.bottomLoaderShown ? PNPTheme.controlHeight : 0
                BusyIndicator {
                    anchors.centerIn: parent
                    visible: view.controller.bottomLoaderShown
                    height: PNPTheme.activityIndicatorSize
                    running: view.controller.loadingSubmodels
                }
            }
        }
    }
}
