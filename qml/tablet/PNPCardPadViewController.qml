pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Pinloom.Screens as Screens

// The tablet's card screen: the header (name, description page or its editor with Save, and the right
// column with badges, "LABELS" and "MEMBERS"), the toolbar (header buttons or status text, and the tabs)
// and the selected tab's content below. Every tap inside the sheet is reported to the controller with
// what it hit; the controller decides what it does.
Rectangle {
    id: view

    required property Screens.PNPCardPadViewController controller

    color: PNPTheme.background
    clip: true

    Item { id: sink }

    function reportViewport() {
        view.controller.setViewport(view.height, nameField.height + descriptionArea.implicitHeight,
                                    rightColumn.implicitHeight)
    }
    onHeightChanged: reportViewport()
    Component.onCompleted: reportViewport()

    function reportHeaderButtonAnchors() {
        for (let i = 0; i < headerButtons.count; ++i) {
            const button = headerButtons.itemAt(i) as ToolButton
            if (button)
                view.controller.setHeaderButtonAnchor(view.controller.headerButtons[i],
                                                      button.mapToItem(null, 0, 0, button.width, button.height))
        }
    }

    Connections {
        target: view.controller
        function onNameFocusRequested(focused) {
            if (!focused && nameField.activeFocus)
                sink.forceActiveFocus()
        }
        function onDescriptionFocusRequested(focused) {
            if (focused) {
                editor.text = view.controller.descriptionText
                editor.forceActiveFocus()
            } else if (editor.activeFocus) {
                sink.forceActiveFocus()
            }
        }
        function onHeaderButtonAnchorsRequested() { view.reportHeaderButtonAnchors() }
    }

    // Header, toolbar and content scroll together.
    Item {
        id: scrolled
        width: parent.width
        y: -view.controller.scrollPosition

        Item {
            id: header
            objectName: "cardHeader"
            y: view.controller.headerOffset
            width: parent.width
            height: view.controller.headerHeight
            clip: true

            TextField {
                id: nameField
                objectName: "cardName"
                anchors { left: parent.left; right: rightColumn.left; top: parent.top; margins: PNPTheme.spacingMedium }
                enabled: view.controller.editable
                text: view.controller.name
                font.pixelSize: PNPTheme.headlineSize
                font.bold: true
                color: PNPTheme.text
                background: null
                onActiveFocusChanged: {
                    if (activeFocus) {
                        view.controller.beginEditingName()
                        selectAll()
                    } else {
                        view.controller.endEditingName()
                    }
                }
                onTextEdited: view.controller.nameTextChanged(text)
                onAccepted: view.controller.endEditingName()
            }

            Item {
                id: descriptionArea
                objectName: "cardDescriptionArea"
                anchors { left: parent.left; right: rightColumn.left; top: nameField.bottom; bottom: parent.bottom
                          leftMargin: PNPTheme.spacingMedium; rightMargin: PNPTheme.spacingMedium }
                implicitHeight: view.controller.editingDescription ? 0 : description.implicitHeight

                Label {
                    id: description
                    objectName: "cardDescription"
                    width: parent.width
                    visible: view.controller.descriptionShown && !view.controller.editingDescription
                    wrapMode: Text.Wrap
                    textFormat: Text.RichText
                    text: view.controller.descriptionHtml
                    color: PNPTheme.text
                    linkColor: PNPTheme.tint
                    font.pixelSize: PNPTheme.bodySize
                    onLinkActivated: link => view.controller.descriptionLinkTapped(link)
                    onImplicitHeightChanged: view.reportViewport()
                }

                Rectangle {
                    objectName: "cardDescriptionEditor"
                    anchors { left: parent.left; right: parent.right; top: parent.top; bottom: saveButton.top
                              bottomMargin: PNPTheme.spacing }
                    visible: view.controller.editingDescription
                    radius: PNPTheme.smallCornerRadius
                    border { width: PNPTheme.hairline; color: PNPTheme.editorBorder }
                    ScrollView {
                        id: editorScroll
                        anchors.fill: parent
                        TextArea {
                            id: editor
                            wrapMode: TextEdit.Wrap
                            textFormat: TextEdit.PlainText
                            font.pixelSize: PNPTheme.bodySize
                            background: null
                            onActiveFocusChanged: if (!activeFocus) view.controller.endEditingDescription()
                        }
                    }
                }
                Button {
                    id: saveButton
                    objectName: "cardDescriptionSaveButton"
                    anchors { right: parent.right; bottom: parent.bottom; bottomMargin: PNPTheme.spacing }
                    height: PNPTheme.controlHeight
                    visible: view.controller.editingDescription
                    // Keeps the editor's focus, so that the text is still being edited when Save is tapped.
                    focusPolicy: Qt.NoFocus
                    text: view.controller.saveButtonTitle
                    font.pixelSize: PNPTheme.bodySize
                    onClicked: view.controller.saveDescription(editor.text)
                }
            }

            Column {
                id: rightColumn
                objectName: "cardRightColumn"
                anchors { right: parent.right; top: parent.top; margins: PNPTheme.spacingMedium }
                width: PNPTheme.cardRightColumnWidth
                spacing: PNPTheme.spacing
                onWidthChanged: view.controller.setRightColumnWidth(width)
                onImplicitHeightChanged: view.reportViewport()

                Item {
                    width: parent.width
                    height: childrenRect.height
                    Repeater {
                        model: view.controller.badges
                        Rectangle {
                            id: badge
                            required property var modelData
                            x: modelData.x
                            y: modelData.y
                            width: modelData.width
                            height: modelData.height
                            radius: PNPTheme.labelCornerRadius
                            color: PNPTheme.badgeBackground(modelData.look)
                            Row {
                                anchors { fill: parent; leftMargin: badge.modelData.padding }
                                Text {
                                    width: PNPTheme.badgeIconWidth
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: badge.modelData.iconGlyph
                                    font.family: PNPTheme.iconFont
                                    font.pixelSize: PNPTheme.smallSize
                                    color: PNPTheme.badgeText(badge.modelData.look)
                                }
                                Text {
                                    anchors.verticalCenter: parent.verticalCenter
                                    leftPadding: PNPTheme.badgeTextInset
                                    text: badge.modelData.text
                                    textFormat: Text.PlainText
                                    font.pixelSize: PNPTheme.smallSize
                                    color: PNPTheme.badgeText(badge.modelData.look)
                                }
                            }
                        }
                    }
                }

                Column {
                    id: labelsSection
                    objectName: "cardLabelsSection"
                    width: parent.width
                    visible: view.controller.labelsSectionShown
                    spacing: PNPTheme.spacingXSmall
                    Label {
                        text: view.controller.labelsTitle
                        color: PNPTheme.secondaryText
                        font.pixelSize: PNPTheme.footnoteSize
                        font.bold: true
                    }
                    Item {
                        width: parent.width
                        height: childrenRect.height
                        Repeater {
                            model: view.controller.labelChips
                            PNPLabelChip { required property var modelData; label: modelData }
                        }
                    }
                }

                Column {
                    id: membersSection
                    objectName: "cardMembersSection"
                    width: parent.width
                    visible: view.controller.membersSectionShown
                    spacing: PNPTheme.spacingXSmall
                    Label {
                        text: view.controller.membersTitle
                        color: PNPTheme.secondaryText
                        font.pixelSize: PNPTheme.footnoteSize
                        font.bold: true
                    }
                    Flow {
                        width: parent.width
                        spacing: PNPTheme.spacingXSmall
                        Repeater {
                            model: view.controller.memberPictures
                            PNPMemberImageView {
                                required property var modelData
                                width: view.controller.memberPictureSize
                                height: view.controller.memberPictureSize
                                picture: modelData
                            }
                        }
                    }
                }
            }
        }

        Rectangle {
            id: toolbar
            objectName: "cardToolbar"
            anchors.top: header.bottom
            width: parent.width
            height: PNPTheme.barHeight
            color: PNPTheme.barBackground
            PNPCardPadToolbarDrag { controller: view.controller }
            Rectangle {
                anchors { left: parent.left; right: parent.right; top: parent.top }
                height: PNPTheme.hairline
                color: PNPTheme.separator
            }

            Row {
                anchors { left: parent.left; leftMargin: PNPTheme.spacing; verticalCenter: parent.verticalCenter }
                Repeater {
                    id: headerButtons
                    model: view.controller.headerButtons
                    ToolButton {
                        required property int modelData
                        objectName: "cardHeaderButton" + modelData
                        text: view.controller.headerButtonGlyph(modelData)
                        font.family: view.controller.iconFont
                        font.pixelSize: PNPTheme.iconSize
                        focusPolicy: Qt.NoFocus
                        onClicked: {
                            view.reportHeaderButtonAnchors()
                            view.controller.headerButtonTapped(modelData)
                        }
                    }
                }
                Label {
                    objectName: "cardStatusText"
                    visible: view.controller.statusText !== ""
                    anchors.verticalCenter: parent.verticalCenter
                    text: view.controller.statusText
                    color: PNPTheme.secondaryText
                    font.pixelSize: PNPTheme.smallSize
                    font.bold: true
                }
            }

            Row {
                anchors { right: parent.right; rightMargin: PNPTheme.spacing; verticalCenter: parent.verticalCenter }
                spacing: PNPTheme.spacingXSmall
                Repeater {
                    model: view.controller.tabTitles
                    ToolButton {
                        required property int index
                        required property string modelData
                        objectName: "cardTab" + index
                        text: modelData
                        checkable: false
                        checked: view.controller.highlightedTabIndex === index
                        focusPolicy: Qt.NoFocus
                        font.pixelSize: PNPTheme.smallSize
                        font.bold: checked
                        onClicked: view.controller.selectTab(index)
                    }
                }
            }
        }

        Loader {
            id: contentLoader
            objectName: "cardTabContent"
            anchors.top: toolbar.bottom
            width: parent.width
            height: view.controller.tabContentHeight
            readonly property Screens.PNPViewController content: view.controller.activeContentViewController
            onContentChanged: {
                if (content)
                    setSource(content.viewUrl, { controller: content })
                else
                    source = ""
            }
        }
    }

    // Sees every tap inside the sheet without taking it from the controls under it.
    TapHandler {
        onTapped: eventPoint => view.controller.didTapInside(view.tapTarget(eventPoint.position))
    }

    function contains(item, point) {
        if (!item.visible)
            return false
        const local = item.mapFromItem(view, point.x, point.y)
        return local.x >= 0 && local.y >= 0 && local.x < item.width && local.y < item.height
    }

    function tapTarget(point) {
        if (contains(saveButton, point))
            return Screens.PNPCardPadViewController.SaveButton
        if (contains(editorScroll, point))
            return Screens.PNPCardPadViewController.DescriptionField
        if (contains(nameField, point))
            return Screens.PNPCardPadViewController.NameField
        if (contains(description, point)) {
            const local = description.mapFromItem(view, point.x, point.y)
            return description.linkAt(local.x, local.y) === "" ? Screens.PNPCardPadViewController.DescriptionPage
                                                               : Screens.PNPCardPadViewController.Header
        }
        if (contains(labelsSection, point))
            return Screens.PNPCardPadViewController.LabelsSection
        if (contains(membersSection, point))
            return Screens.PNPCardPadViewController.MembersSection
        if (contentLoader.item && contains(contentLoader, point)) {
            const activity = contentLoader.item as PNPCardActivityViewController
            if (activity && activity.isOnComposerControl(activity.mapFromItem(view, point.x, point.y)))
                return Screens.PNPCardPadViewController.ContentCommentButton
            return Screens.PNPCardPadViewController.Content
        }
        return Screens.PNPCardPadViewController.Header
    }
}
