pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Pinloom.Screens as Screens

// The board's header: the buttons that leave the board and open its archive, the title (visibility mark, board name,
// organization name) and the layout's buttons at the right, all placed by the controller's header layout.
Rectangle {
    id: header

    required property Screens.PNPBoardViewController screen
    readonly property Screens.PNPBoardHeaderLayout layout: screen.header

    height: layout.height
    color: PNPTheme.tintDark

    Binding {
        target: header.layout
        property: "width"
        value: header.width
    }
    Binding {
        target: header.layout
        property: "iconWidth"
        value: mark.width
    }

    ToolButton {
        id: dismissButton
        objectName: "dismissButton"
        width: header.layout.dismissButtonWidth
        height: header.height
        text: header.layout.dismissGlyph
        font.family: PNPTheme.iconFont
        font.pixelSize: PNPTheme.iconSize
        palette.buttonText: PNPTheme.headerButtonText
        background: Rectangle { color: dismissButton.pressed ? PNPTheme.headerButtonPressed : "transparent" }
        onClicked: header.screen.dismiss()
    }
    ToolButton {
        id: archiveButton
        objectName: "archiveButton"
        x: header.layout.archiveButtonX
        width: header.layout.dismissButtonWidth
        height: header.height
        text: header.layout.archiveGlyph
        font.family: PNPTheme.iconFont
        font.pixelSize: PNPTheme.iconSize
        palette.buttonText: PNPTheme.headerButtonText
        background: Rectangle { color: archiveButton.pressed ? PNPTheme.headerButtonPressed : "transparent" }
        onClicked: header.screen.didTapArchiveButton()
    }

    Column {
        id: title
        x: header.layout.titleLeft
        anchors.verticalCenter: parent.verticalCenter
        Row {
            spacing: header.layout.iconSpacing
            height: header.screen.boardNameHeight
            PNPVisibilityMark {
                id: mark
                anchors.verticalCenter: parent.verticalCenter
                visibility: header.screen.visibilityMark
                text: header.screen.visibilityText
            }
            Label {
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, header.layout.titleWidth)
                elide: Text.ElideRight
                text: header.screen.boardName
                textFormat: Text.PlainText
                font.pixelSize: PNPTheme.titleSize
                font.bold: true
                color: PNPTheme.labelText
            }
            // The title button's icon (the phone's zoom level), in the room the layout keeps for it.
            Label {
                visible: text !== ""
                anchors.verticalCenter: parent.verticalCenter
                text: header.screen.titleButtonGlyph
                font.family: PNPTheme.iconFont
                font.pixelSize: PNPTheme.iconSize
                color: PNPTheme.labelText
            }
        }
        Label {
            visible: header.screen.orgName !== ""
            width: Math.min(implicitWidth, header.layout.titleWidth)
            elide: Text.ElideRight
            text: header.screen.orgName
            textFormat: Text.PlainText
            font.pixelSize: PNPTheme.smallSize
            color: PNPTheme.labelText
        }
    }

    // The title as a button (the phone toggles its zoom level with it).
    MouseArea {
        objectName: "boardTitleButton"
        x: title.x
        width: header.layout.titleWidth + header.layout.titleButtonIconWidth
        height: header.height
        enabled: header.screen.titleButtonEnabled
        onClicked: header.screen.didTapBoardTitle()
    }

    BusyIndicator {
        anchors { right: parent.right; verticalCenter: parent.verticalCenter }
        height: PNPTheme.spinnerSize
        width: height
        running: header.screen.loadingIndicatorShown
        visible: running
    }

    Repeater {
        // The linter of Qt 6.4 does not know a list of objects as a property type.
        // qmllint disable type
        model: header.layout.rightButtons
        // qmllint enable type
        delegate: AbstractButton {
            id: button
            required property Screens.PNPBoardHeaderButton modelData
            objectName: "headerButton-" + modelData.title
            x: modelData.x
            y: modelData.y
            width: modelData.width
            height: modelData.height
            Behavior on x {
                enabled: button.modelData.animationMs > 0
                NumberAnimation { duration: button.modelData.animationMs }
            }
            Behavior on width {
                enabled: button.modelData.animationMs > 0
                NumberAnimation { duration: button.modelData.animationMs }
            }
            background: Rectangle { color: button.pressed ? PNPTheme.headerButtonPressed : "transparent" }
            contentItem: Row {
                leftPadding: button.modelData.titleInset
                spacing: button.modelData.titleInset
                Label {
                    anchors.verticalCenter: parent.verticalCenter
                    text: button.modelData.title
                    color: PNPTheme.headerButtonText
                    font.pixelSize: PNPTheme.bodySize
                }
                Rectangle {
                    visible: button.modelData.badgeText !== ""
                    anchors.verticalCenter: parent.verticalCenter
                    width: button.modelData.badgeWidth
                    height: PNPTheme.badgeHeight
                    radius: height / 2
                    color: PNPTheme.notificationBadge
                    Label {
                        anchors.centerIn: parent
                        text: button.modelData.badgeText
                        color: PNPTheme.notificationBadgeText
                        font.pixelSize: PNPTheme.bodySize
                        font.bold: true
                    }
                }
            }
            onClicked: {
                const origin = mapToItem(null, 0, 0)
                modelData.tap(Qt.rect(origin.x, origin.y, width, height))
            }
        }
    }
}
