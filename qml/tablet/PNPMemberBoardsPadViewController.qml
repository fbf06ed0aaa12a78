pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Pinloom.Screens as Screens

// The tablet's boards list: the tool row (filter, refresh, boards menu, notifications, the member's
// picture for the member menu) and one section per organization, each headed by its picture, name,
// visibility and board count, with a grid of board thumbnails, the "Add Board" button or its inline form.
Rectangle {
    id: view

    required property Screens.PNPMemberBoardsPadViewController controller

    color: PNPTheme.boardsListBackground

    // A tap outside the add-board form closes it.
    TapHandler {
        enabled: view.controller.currentAddBoardView !== null
        onTapped: view.controller.didTapOutsideAddBoardView()
    }

    Rectangle {
        id: tools
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: PNPTheme.barHeight
        color: PNPTheme.boardsListTools
        z: 1

        ToolButton {
            id: filterButton
            objectName: "filterButton"
            anchors { left: parent.left; leftMargin: PNPTheme.spacingMedium; verticalCenter: parent.verticalCenter }
            text: view.controller.filterTitle + " ▾"
            font.pixelSize: PNPTheme.bodySize
            palette.buttonText: PNPTheme.boardsListToolText
            onClicked: filterMenu.open()
            Popup {
                id: filterMenu
                y: filterButton.height
                padding: 0
                Column {
                    Repeater {
                        model: view.controller.filterRows
                        delegate: ItemDelegate {
                            required property int index
                            required property string modelData
                            width: PNPTheme.menuWidth
                            text: (index === view.controller.checkedFilterRow ? "✓ " : "    ") + modelData
                            onClicked: {
                                view.controller.selectFilterRow(index)
                                filterMenu.close()
                            }
                        }
                    }
                }
            }
        }
        Row {
            anchors { right: parent.right; rightMargin: PNPTheme.spacingMedium; verticalCenter: parent.verticalCenter }
            spacing: PNPTheme.spacingXSmall
            Item {
                width: PNPTheme.toolButtonSize; height: PNPTheme.toolButtonSize
                ToolButton {
                    objectName: "refreshButton"
                    anchors.fill: parent
                    visible: !view.controller.refreshing
                    text: "⟳"
                    font.pixelSize: PNPTheme.buttonTitleSize
                    palette.buttonText: PNPTheme.boardsListToolText
                    onClicked: view.controller.refresh()
                }
                BusyIndicator { anchors.fill: parent; running: view.controller.refreshing; visible: running }
            }
            ToolButton {
                id: menuButton
                objectName: "boardsMenuButton"
                text: "Boards"
                font.pixelSize: PNPTheme.bodySize
                palette.buttonText: PNPTheme.boardsListToolText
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
                palette.buttonText: PNPTheme.boardsListToolText
                onClicked: {
                    const point = notificationsButton.mapToItem(null, notificationsButton.width / 2, notificationsButton.height)
                    view.controller.showNotificationsAt(point.x, point.y)
                }
                Rectangle {
                    visible: view.controller.notificationsBadge !== ""
                    anchors { right: parent.right; top: parent.top }
                    width: Math.max(PNPTheme.badgeHeight, badge.implicitWidth + PNPTheme.spacingMedium); height: PNPTheme.badgeHeight; radius: PNPTheme.badgeHeight / 2
                    color: PNPTheme.notificationBadge
                    Label { id: badge; anchors.centerIn: parent; text: view.controller.notificationsBadge; color: PNPTheme.notificationBadgeText; font.pixelSize: PNPTheme.smallSize; font.bold: true }
                }
            }
            PNPMemberImageButton {
                id: memberButton
                objectName: "memberButton"
                button: view.controller.memberButton
                onClicked: {
                    const point = memberButton.mapToItem(null, memberButton.width / 2, memberButton.height)
                    view.controller.showMemberMenu(point.x, point.y)
                }
            }
        }
    }

    ListView {
        id: sections
        objectName: "boardSections"
        anchors { left: parent.left; right: parent.right; top: tools.bottom; bottom: parent.bottom }
        clip: true
        model: view.controller.sections
        bottomMargin: PNPTheme.spacingGiant

        readonly property real offset: contentY - originY
        onOffsetChanged: view.controller.scrollViewDidScroll(offset)
        Connections {
            target: view.controller
            function onContentOffsetRequested() { sections.contentY = sections.originY + view.controller.contentOffset }
        }

        delegate: Column {
            id: section
            required property int index
            required property bool memberSection
            required property string title
            required property string pictureText
            required property int visibility
            required property string visibilityText
            required property string countText
            required property Screens.PNPBoardThumbnailsModel thumbnails
            required property bool canAdd
            required property string emptyText
            required property bool adding
            width: sections.width
            topPadding: PNPTheme.spacingXLarge
            spacing: PNPTheme.spacingMedium

            Row {
                x: view.controller.thumbnailSpacing
                spacing: PNPTheme.spacingMedium
                PNPMemberImageView {
                    visible: section.memberSection
                    anchors.verticalCenter: parent.verticalCenter
                    width: visible ? PNPTheme.pictureSize : 0; height: PNPTheme.pictureSize
                    picture: section.memberSection ? view.controller.memberImage : null
                }
                Rectangle {
                    visible: !section.memberSection
                    anchors.verticalCenter: parent.verticalCenter
                    width: visible ? PNPTheme.pictureSize : 0; height: PNPTheme.pictureSize; radius: PNPTheme.smallCornerRadius
                    color: PNPTheme.organizationPicture
                    Label {
                        anchors.centerIn: parent
                        text: section.pictureText
                        color: PNPTheme.organizationPictureText
                        font.pixelSize: PNPTheme.bodySize
                        font.bold: true
                    }
                }
                Label {
                    id: sectionTitle
                    anchors.verticalCenter: parent.verticalCenter
                    text: section.title
                    color: PNPTheme.boardsListTitle
                    font.pixelSize: PNPTheme.sectionTitleSize
                    font.bold: true
                }
                PNPVisibilityMark {
                    anchors.verticalCenter: parent.verticalCenter
                    visibility: section.visibility
                    text: section.visibilityText
                }
                Label {
                    anchors.baseline: sectionTitle.baseline
                    text: section.countText
                    color: PNPTheme.boardsListSecondaryText
                    font.pixelSize: PNPTheme.bodySize
                }
            }
            Flow {
                x: view.controller.thumbnailSpacing
                width: section.width - 2 * view.controller.thumbnailSpacing
                spacing: view.controller.thumbnailSpacing
                Repeater {
                    model: section.thumbnails
                    delegate: PNPBoardThumbnail {
                        required property int index
                        width: view.controller.thumbnailSize.width
                        height: view.controller.thumbnailSize.height
                        titleHeight: view.controller.thumbnailTitleHeight
                        onTapped: view.controller.selectBoard(section.index, index)
                    }
                }
                Rectangle {
                    visible: section.canAdd && !section.adding
                    objectName: "addBoardButton"
                    width: view.controller.thumbnailSize.width; height: view.controller.thumbnailSize.height
                    radius: PNPTheme.thumbnailCornerRadius
                    color: "transparent"
                    border { color: PNPTheme.addBoardBorder; width: PNPTheme.addBoardBorderWidth }
                    Label { anchors.centerIn: parent; horizontalAlignment: Text.AlignHCenter; text: "Add\nBoard"; color: PNPTheme.addBoardText; font.pixelSize: PNPTheme.largeButtonTitleSize }
                    MouseArea { anchors.fill: parent; onClicked: view.controller.beginAddingBoard(section.index) }
                }
                Loader {
                    id: addBoardForm
                    active: section.adding
                    width: view.controller.thumbnailSize.width; height: view.controller.thumbnailSize.height
                    visible: active
                    // By file: a component written here would be bound to this file's context.
                    onActiveChanged: if (active) setSource("PNPAddBoardView.qml", { controller: view.controller.currentAddBoardView })
                    Connections {
                        target: view.controller
                        enabled: section.adding
                        function onAddBoardFormScrollRequested() {
                            const top = addBoardForm.mapToItem(sections.contentItem, 0, 0).y - sections.originY
                            view.controller.scrollAddBoardFormIntoView(top, addBoardForm.height, sections.height,
                                                                       sections.contentHeight + sections.bottomMargin)
                        }
                    }
                }
            }
            Label {
                visible: section.emptyText !== ""
                x: view.controller.thumbnailSpacing
                text: section.emptyText
                color: PNPTheme.boardsListSecondaryText
                font.pixelSize: PNPTheme.bodySize
            }
        }
    }
}
