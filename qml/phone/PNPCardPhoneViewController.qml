pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Pinloom.Screens as Screens

// The phone's card screen: its bar (close and menu, or Cancel and Done / Add), the list line, the name, the
// archived badge, the description, the details block and the activity with its comment composer and the
// mention bar. Every text, state and size comes from the controller.
Rectangle {
    id: view

    required property Screens.PNPCardPhoneViewController controller
    readonly property Screens.PNPCardActivityViewController activity: controller.activity
    readonly property Screens.PNPCardDetailsBlock details: controller.detailsBlock
    readonly property Screens.PNPMemberAutocompleteView mentionBar: activity.memberAutocompleteView

    color: PNPTheme.groupedBackground

    function reportComment() {
        view.activity.commentEdited(commentField.text, commentField.selectionStart, commentField.selectionEnd)
    }

    // Scrolls the table so that `item` (a row of its content) is kept in view.
    function keepInView(item) {
        content.forceLayout() // a row just added has no place yet
        const top = item.mapToItem(content, 0, 0).y
        const offset = view.controller.offsetToKeepRowInView(top, item.height, table.height, 0, view.controller.keyboardHeight)
        if (offset >= 0 && !view.controller.isRowFullyVisible(top, item.height, table.contentY, table.height, 0))
            table.contentY = Math.min(offset, Math.max(0, table.contentHeight - table.height))
    }

    // Keeps a row in view once the rows are laid out anew.
    Timer {
        id: keepInViewLater
        property Item row
        function start(item) { row = item; restart() }
        interval: 0
        onTriggered: if (row) view.keepInView(row)
    }

    Connections {
        target: view.activity
        function onScrollToRowRequested(row) {
            keepInViewLater.start(row === 0 ? composer : activityRepeater.itemAt(row))
        }
        function onCommentEditRequested(state) {
            commentField.text = state.text
            commentField.select(state.selectionStart, state.selectionEnd)
        }
        function onEndCommentEditingRequested() { sink.forceActiveFocus() }
    }
    Connections {
        target: view.controller
        function onNameFocusRequested(focused) {
            if (focused)
                nameField.forceActiveFocus()
            else if (nameField.activeFocus)
                sink.forceActiveFocus()
        }
        // After the block's new height is laid out.
        function onKeepDetailsInViewRequested() { keepInViewLater.start(detailsRow) }
        function onModeChanged() {
            if (view.controller.mode !== 1 && commentField.activeFocus)
                sink.forceActiveFocus()
        }
    }
    Item { id: sink }

    Rectangle {
        id: bar
        objectName: "cardBar"
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: PNPTheme.barHeight
        color: PNPTheme.barBackground
        ToolButton {
            objectName: "cardLeftButton"
            anchors { left: parent.left; verticalCenter: parent.verticalCenter }
            visible: view.controller.leftButtonTitle !== ""
            text: view.controller.leftButtonTitle
            font.pixelSize: PNPTheme.bodySize
            onClicked: view.controller.leftButtonTapped()
        }
        ToolButton {
            objectName: "cardCloseButton"
            anchors { left: parent.left; verticalCenter: parent.verticalCenter }
            visible: view.controller.leftButtonTitle === ""
            text: view.controller.leftButtonGlyph
            font.family: view.controller.iconFont
            font.pixelSize: PNPTheme.iconSize
            onClicked: view.controller.leftButtonTapped()
        }
        ToolButton {
            objectName: "cardRightButton"
            anchors { right: parent.right; verticalCenter: parent.verticalCenter }
            visible: view.controller.rightButtonTitle !== ""
            text: view.controller.rightButtonTitle
            font.pixelSize: PNPTheme.bodySize
            font.bold: true
            onClicked: view.controller.rightButtonTapped()
        }
        ToolButton {
            objectName: "cardMenuButton"
            anchors { right: parent.right; verticalCenter: parent.verticalCenter }
            visible: view.controller.rightButtonTitle === ""
            text: view.controller.rightButtonGlyph
            font.family: view.controller.iconFont
            font.pixelSize: PNPTheme.iconSize
            onClicked: view.controller.rightButtonTapped()
        }
    }

    Flickable {
        id: table
        objectName: "cardTable"
        anchors { left: parent.left; right: parent.right; top: bar.bottom; bottom: mention.top }
        clip: true
        contentHeight: content.height
        // Room for the keyboard below the last row.
        bottomMargin: view.controller.keyboardHeight
        Behavior on bottomMargin { NumberAnimation { duration: PNPTheme.keyboardAnimationMs } }
        onWidthChanged: view.activity.setRowWidth(width)
        onAtYEndChanged: if (atYEnd) view.activity.didScrollToEnd()

        Column {
            id: content
            width: table.width
            onWidthChanged: view.controller.setCoverWidth(width)

            Item {
                objectName: "cardCover"
                width: parent.width
                height: view.controller.coverRowHeight
                visible: height > 0
                Rectangle { anchors.fill: parent; color: PNPTheme.coverBackground }
                Image {
                    // Stretched by a pull past the table's top; the row leaves it unclipped.
                    readonly property rect frame: view.controller.coverFrame(parent.width, parent.height,
                                                                             table.originY - table.contentY)
                    x: frame.x; y: frame.y; width: frame.width; height: frame.height
                    source: view.controller.coverUrl
                    fillMode: Image.PreserveAspectCrop
                    asynchronous: true
                    clip: true
                }
                // The shading along the bottom edge.
                Rectangle {
                    anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                    height: PNPTheme.coverShadingHeight
                    gradient: Gradient {
                        GradientStop { position: 0; color: "transparent" }
                        GradientStop { position: 1; color: PNPTheme.coverShading }
                    }
                }
            }

            Label {
                objectName: "cardListLine"
                x: PNPTheme.screenMargin
                width: parent.width - 2 * PNPTheme.screenMargin
                height: PNPTheme.controlHeight
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
                textFormat: Text.StyledText
                text: view.controller.listLine
                color: PNPTheme.secondaryText
                font.pixelSize: PNPTheme.smallSize
            }
            TextArea {
                id: nameField
                objectName: "cardName"
                x: PNPTheme.screenMargin
                width: parent.width - 2 * PNPTheme.screenMargin
                wrapMode: TextEdit.Wrap
                textFormat: TextEdit.PlainText
                readOnly: !view.controller.nameEditable
                text: view.controller.name
                font.pixelSize: PNPTheme.headlineSize
                font.bold: true
                color: PNPTheme.text
                background: null
                onActiveFocusChanged: if (activeFocus) view.controller.beginEditingName()
                onTextChanged: if (activeFocus) view.controller.nameTextChanged(text)
            }
            Item {
                width: parent.width
                height: view.controller.archivedRowHeight
                Label {
                    visible: view.controller.archivedBadgeShown
                    x: PNPTheme.screenMargin
                    anchors.verticalCenter: parent.verticalCenter
                    text: view.controller.archivedBadgeText
                    color: PNPTheme.failureText
                    font.pixelSize: PNPTheme.smallSize
                    font.bold: true
                }
            }
            Rectangle {
                width: parent.width
                height: Math.max(PNPTheme.controlHeight, description.implicitHeight + 2 * PNPTheme.spacingMedium)
                color: PNPTheme.cell
                Label {
                    id: description
                    objectName: "cardDescription"
                    anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: PNPTheme.screenMargin }
                    wrapMode: Text.Wrap
                    textFormat: Text.RichText
                    text: view.controller.descriptionHtml
                    color: PNPTheme.text
                    linkColor: PNPTheme.tint
                    font.pixelSize: PNPTheme.bodySize
                    onLinkActivated: link => view.controller.descriptionLinkTapped(link)
                }
                // A tap on a link opens the link only.
                TapHandler {
                    onTapped: eventPoint => {
                        const point = description.mapFromItem(parent, eventPoint.position)
                        if (description.linkAt(point.x, point.y) === "")
                            view.controller.descriptionRowTapped()
                    }
                }
            }

            Item {
                id: detailsRow
                objectName: "cardDetails"
                width: parent.width
                height: view.details.detailsRowHeight
                clip: true
                Rectangle {
                    objectName: "emptyDetailsView"
                    anchors { fill: parent; margins: PNPTheme.spacingMedium }
                    visible: view.details.placeholderShown
                    color: PNPTheme.groupedBackground
                    radius: PNPTheme.cornerRadius
                    border { width: PNPTheme.hairline; color: PNPTheme.separator }
                    Label {
                        anchors.centerIn: parent
                        text: view.details.placeholderCaption
                        color: PNPTheme.secondaryText
                        font.pixelSize: PNPTheme.bodySize
                    }
                    TapHandler { onTapped: view.controller.toggleDetails() }
                }
                // What the rows' contents may use: the row less the icon and the margins.
                readonly property real contentWidth: width - 2 * PNPTheme.screenMargin - PNPTheme.iconSize - PNPTheme.spacingMedium
                onContentWidthChanged: view.details.setWidths(contentWidth, contentWidth / 2)
                Column {
                    y: PNPTheme.spacingMedium
                    width: parent.width
                    visible: !view.details.placeholderShown
                    Repeater {
                        model: view.details
                        delegate: Rectangle {
                            id: detail
                            required property int index
                            required property string iconGlyph
                            required property real iconOpacity
                            required property bool hasContent
                            required property string emptyText
                            required property string contentText
                            required property string completionText
                            required property real rowHeight
                            required property bool selectable
                            required property real progressWidth
                            required property var labelChips
                            required property var memberPictures
                            readonly property bool drawsContent: labelChips.length > 0 || memberPictures.length > 0
                            width: detailsRow.width
                            height: rowHeight
                            color: PNPTheme.cell
                            Label {
                                id: icon
                                x: PNPTheme.screenMargin
                                anchors.verticalCenter: parent.verticalCenter
                                text: detail.iconGlyph
                                opacity: detail.iconOpacity
                                font.family: view.controller.iconFont
                                font.pixelSize: PNPTheme.iconSize
                                color: PNPTheme.secondaryText
                            }
                            Column {
                                anchors { left: icon.right; leftMargin: PNPTheme.spacingMedium; right: parent.right; rightMargin: PNPTheme.screenMargin
                                          verticalCenter: parent.verticalCenter }
                                spacing: PNPTheme.spacingXSmall
                                Label {
                                    width: parent.width
                                    visible: !(detail.hasContent && detail.drawsContent)
                                    elide: Text.ElideRight
                                    wrapMode: Text.Wrap
                                    maximumLineCount: 3
                                    textFormat: Text.PlainText
                                    text: detail.hasContent ? detail.contentText : detail.emptyText
                                    color: detail.hasContent ? PNPTheme.text : PNPTheme.secondaryText
                                    font.pixelSize: PNPTheme.bodySize
                                }
                                // The label chips, as the block placed them.
                                Item {
                                    visible: detail.hasContent && detail.labelChips.length > 0
                                    width: parent.width
                                    height: childrenRect.height
                                    Repeater {
                                        model: detail.labelChips
                                        PNPLabelChip { required property var modelData; label: modelData }
                                    }
                                }
                                // The members' pictures, rows filled left to right.
                                Flow {
                                    visible: detail.hasContent && detail.memberPictures.length > 0
                                    width: parent.width
                                    spacing: view.details.memberCellSpacing
                                    Repeater {
                                        model: detail.memberPictures
                                        PNPMemberImageView {
                                            required property var modelData
                                            width: view.details.memberCellSize
                                            height: view.details.memberCellSize
                                            picture: modelData
                                        }
                                    }
                                }
                                Rectangle {
                                    objectName: "checklistProgress"
                                    visible: detail.hasContent && detail.completionText !== ""
                                    width: view.details.progressBackgroundWidth
                                    height: PNPTheme.progressHeight
                                    radius: height / 2
                                    color: PNPTheme.progressTrack
                                    Rectangle {
                                        width: detail.progressWidth
                                        height: parent.height
                                        radius: parent.radius
                                        color: PNPTheme.progressFill
                                    }
                                }
                                Label {
                                    width: parent.width
                                    visible: detail.hasContent && detail.completionText !== ""
                                    text: detail.completionText
                                    color: PNPTheme.secondaryText
                                    font.pixelSize: PNPTheme.footnoteSize
                                }
                            }
                            Rectangle {
                                anchors { left: parent.left; leftMargin: PNPTheme.screenMargin; right: parent.right; bottom: parent.bottom }
                                height: PNPTheme.hairline
                                color: PNPTheme.separator
                            }
                            TapHandler { onTapped: view.details.selectRow(detail.index) }
                        }
                    }
                }
                ToolButton {
                    objectName: "detailsToggleButton"
                    anchors { right: parent.right; bottom: parent.bottom }
                    visible: view.details.toggleButtonShown
                    text: view.details.toggleButtonGlyph
                    font.family: view.controller.iconFont
                    font.pixelSize: PNPTheme.iconSize
                    onClicked: view.controller.toggleDetails()
                }
            }

            Label {
                objectName: "composerNotice"
                visible: view.controller.composerNotice !== ""
                x: PNPTheme.screenMargin
                width: parent.width - 2 * PNPTheme.screenMargin
                height: PNPTheme.controlHeight
                verticalAlignment: Text.AlignVCenter
                wrapMode: Text.Wrap
                text: view.controller.composerNotice
                color: PNPTheme.secondaryText
                font.pixelSize: PNPTheme.smallSize
            }

            Rectangle {
                id: composer
                objectName: "composer"
                visible: view.activity.canComment
                width: content.width
                height: visible ? view.activity.composerHeight : 0
                color: PNPTheme.cell
                PNPMemberImageView {
                    x: PNPTheme.spacingMedium
                    y: PNPTheme.spacingMedium
                    width: PNPTheme.smallPictureSize
                    height: PNPTheme.smallPictureSize
                    picture: view.controller.memberImage
                }
                Item {
                    anchors { fill: parent; leftMargin: PNPTheme.smallPictureSize + 2 * PNPTheme.spacingMedium; margins: PNPTheme.spacingMedium }
                    Rectangle {
                        anchors { left: parent.left; right: parent.right; top: parent.top }
                        height: view.activity.commentBoxHeight
                        radius: PNPTheme.smallCornerRadius
                        color: PNPTheme.fieldBackground
                        border { width: PNPTheme.hairline; color: PNPTheme.separator }
                        TextArea {
                            id: commentField
                            objectName: "commentText"
                            anchors.fill: parent
                            wrapMode: TextEdit.Wrap
                            textFormat: TextEdit.PlainText
                            placeholderText: view.activity.commentPlaceholder
                            font.pixelSize: PNPTheme.bodySize
                            background: null
                            onActiveFocusChanged: if (activeFocus) view.controller.beginWritingComment()
                            onTextChanged: view.reportComment()
                            onCursorPositionChanged: view.reportComment()
                        }
                    }
                }
            }

            Repeater {
                id: activityRepeater
                model: view.activity.activityRows
                delegate: Rectangle {
                    id: row
                    required property int index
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
                    // A waiting comment or an action.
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
                            onLinkActivated: link => view.activity.openLinkInSentence(link)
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
                height: view.activity.bottomLoaderShown ? PNPTheme.controlHeight : 0
                BusyIndicator {
                    anchors.centerIn: parent
                    visible: view.activity.bottomLoaderShown
                    height: PNPTheme.activityIndicatorSize
                    running: view.activity.loadingSubmodels
                }
            }
        }
    }

    // Instead of the card while it cannot be shown.
    Rectangle {
        objectName: "cardPanel"
        anchors { left: parent.left; right: parent.right; top: bar.bottom; bottom: parent.bottom }
        visible: view.controller.panel !== Screens.PNPCardPhoneViewController.Panel.None
        color: PNPTheme.panel
        Label {
            anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: PNPTheme.screenMargin }
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: view.controller.panelText
            color: PNPTheme.secondaryText
            font.pixelSize: PNPTheme.bodySize
        }
    }

    // The mention bar, above the keyboard while a comment is written.
    Rectangle {
        id: mention
        objectName: "mentionBar"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: view.controller.mode === 1 ? view.mentionBar.barHeight : 0
        visible: height > 0
        color: PNPTheme.barBackground
        Label {
            anchors { left: parent.left; leftMargin: PNPTheme.spacingMedium; verticalCenter: parent.verticalCenter }
            visible: view.mentionBar.feedbackText !== ""
            text: view.mentionBar.feedbackText
            color: PNPTheme.secondaryText
            font.pixelSize: PNPTheme.smallSize
        }
        ListView {
            anchors { left: parent.left; right: mentionButton.left; top: parent.top; bottom: parent.bottom }
            orientation: ListView.Horizontal
            spacing: PNPTheme.spacingSmall
            clip: true
            model: view.mentionBar.memberChips
            delegate: Row {
                id: chip
                required property int index
                required property string fullName
                required property Screens.PNPMemberImageView picture
                height: mention.height
                spacing: PNPTheme.spacingTiny
                PNPMemberImageView {
                    anchors.verticalCenter: parent.verticalCenter
                    width: view.mentionBar.chipPictureSize
                    height: view.mentionBar.chipPictureSize
                    picture: chip.picture
                }
                Label {
                    anchors.verticalCenter: parent.verticalCenter
                    text: chip.fullName
                    textFormat: Text.PlainText
                    color: PNPTheme.text
                    font.pixelSize: PNPTheme.smallSize
                }
                TapHandler { onTapped: view.activity.chooseMentionedMember(chip.index) }
            }
        }
        Button {
            id: mentionButton
            objectName: "mentionButton"
            anchors { right: parent.right; rightMargin: view.mentionBar.mentionButtonInset; verticalCenter: parent.verticalCenter }
            width: view.mentionBar.mentionButtonShown ? view.mentionBar.mentionButtonWidth : 0
            visible: view.mentionBar.mentionButtonShown
            text: view.mentionBar.mentionButtonTitle
            onClicked: view.activity.beginMention()
        }
    }
}
