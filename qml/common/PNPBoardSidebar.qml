pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Pinloom.Screens as Screens

// The board's sidebar at the right edge: the dongle that toggles it, and the panel with its two sections,
// the members grid and the activity, placed and moved as the controller's sidebar says. Dragging the
// dongle, or the thin strip along the screen's right edge, moves the panel with the finger.
Item {
    id: sidebarView

    required property Screens.PNPBoardViewController screen
    readonly property Screens.PNPBoardSidebar sidebar: screen.sidebar

    visible: sidebar.available

    Binding {
        target: sidebarView.sidebar
        property: "viewWidth"
        value: sidebarView.width
    }

    component PanHandler: DragHandler {
        id: pan
        property real lastX: 0
        target: null
        xAxis.enabled: true
        yAxis.enabled: false
        onActiveChanged: {
            if (active) {
                lastX = 0
            } else {
                sidebarView.sidebar.didEndPanningSidebar(centroid.velocity.x)
            }
        }
        onTranslationChanged: {
            sidebarView.sidebar.didPanSidebar(translation.x - lastX)
            lastX = translation.x
        }
    }

    Item {
        objectName: "sidebarEdgeStrip"
        x: sidebarView.width - width
        width: sidebarView.sidebar.edgeStripWidth
        height: sidebarView.height
        PanHandler { }
    }

    Rectangle {
        id: panel
        objectName: "sidebarPanel"
        x: sidebarView.sidebar.x
        width: sidebarView.sidebar.panelWidth
        height: parent.height
        color: PNPTheme.sidebarBackground
        Behavior on x {
            enabled: sidebarView.sidebar.animationMs > 0
            NumberAnimation { duration: sidebarView.sidebar.animationMs; easing.type: Easing.OutCubic }
        }

        Rectangle {
            // The shadow the panel casts on the board.
            anchors { right: parent.left; top: parent.top; bottom: parent.bottom }
            width: PNPTheme.sidebarShadowWidth
            opacity: sidebarView.sidebar.shadowOpacity
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: "transparent" }
                GradientStop { position: 1; color: PNPTheme.sidebarShadow }
            }
        }

        component SectionTitle: Rectangle {
            property alias text: label.text
            width: panel.width
            height: PNPTheme.sidebarSectionHeight
            color: PNPTheme.sidebarSectionBackground
            Label {
                id: label
                x: PNPTheme.sidebarInset
                anchors.verticalCenter: parent.verticalCenter
                color: PNPTheme.sidebarSectionText
                font.pixelSize: PNPTheme.smallSize
                font.bold: true
            }
        }

        Flickable {
            id: actions
            objectName: "sidebarActivity"
            anchors.fill: parent
            clip: true
            contentHeight: content.height
            onAtYEndChanged: if (atYEnd && rows.count > 0)
                                 nextPage.start()
            Timer {
                id: nextPage
                interval: 0
                onTriggered: sidebarView.screen.didScrollActivityToEnd()
            }

            Connections {
                target: sidebarView.sidebar
                function onScrollToTopRequested() { actions.contentY = 0 }
            }

            Column {
                id: content
                width: actions.width

                SectionTitle { text: sidebarView.sidebar.membersTitle }
                Item {
                    width: parent.width
                    height: members.height + 2 * PNPTheme.sidebarInset
                    Item {
                        id: members
                        x: PNPTheme.sidebarInset
                        y: PNPTheme.sidebarInset
                        width: parent.width - 2 * PNPTheme.sidebarInset
                        height: sidebarView.sidebar.members.gridHeight
                        Binding {
                            target: sidebarView.sidebar.members
                            property: "width"
                            value: members.width
                        }
                        Repeater {
                            model: sidebarView.sidebar.members
                            delegate: PNPMemberImageView {
                                id: memberCell
                                required property int index
                                required property Screens.PNPMemberImageView memberPicture
                                required property real cellX
                                required property real cellY
                                x: cellX
                                y: cellY
                                width: sidebarView.sidebar.members.cellSize
                                height: width
                                picture: memberPicture
                                // A long press picks the member up; the board's drag layer follows him.
                                TapHandler {
                                    onTapped: sidebarView.screen.didSelectMemberInSidebar(memberCell.index,
                                        memberCell.mapToItem(null, 0, 0, memberCell.width, memberCell.height))
                                    longPressThreshold: sidebarView.screen.drags.longPressSeconds
                                    onLongPressed: sidebarView.screen.drags.pressAndHoldMember(point.id,
                                        point.scenePosition, memberCell.memberPicture,
                                        memberCell.mapToItem(null, 0, 0, memberCell.width, memberCell.height))
                                }
                            }
                        }
                    }
                }
                Row {
                    x: PNPTheme.sidebarInset
                    spacing: PNPTheme.spacingLarge
                    PNPLinkButton { text: sidebarView.screen.addMembersButtonTitle; onClicked: sidebarView.screen.didTapAddMembersButton() }
                    PNPLinkButton { text: sidebarView.screen.settingsButtonTitle; onClicked: sidebarView.screen.didTapSettingsButton() }
                }
                SectionTitle { text: sidebarView.sidebar.activityTitle }

                // The activity: every loaded row is made (the rows come a small page at a time).
                Repeater {
                    id: rows
                    model: sidebarView.screen.submodelRows
                    delegate: Rectangle {
                        id: row
                        required property int index
                        required property string styledSentence
                        required property var date
                        width: content.width
                        height: Math.max(PNPTheme.activityRowMinimumHeight, text.implicitHeight + 2 * PNPTheme.activityRowPadding)
                        color: tap.pressed ? PNPTheme.pressedCell : PNPTheme.cell
                        Column {
                            id: text
                            anchors { left: parent.left; right: parent.right; margins: PNPTheme.sidebarInset
                                      verticalCenter: parent.verticalCenter }
                            Text {
                                width: parent.width
                                wrapMode: Text.Wrap
                                textFormat: Text.RichText
                                text: row.styledSentence
                                font.pixelSize: PNPTheme.smallSize
                                color: PNPTheme.text
                                onLinkActivated: link => sidebarView.screen.openLinkInSentence(link)
                            }
                            Label {
                                text: sidebarView.screen.actionDateText(row.date)
                                color: PNPTheme.secondaryText
                                font.pixelSize: PNPTheme.smallSize
                            }
                        }
                        Rectangle {
                            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                            height: PNPTheme.hairline
                            color: PNPTheme.separator
                        }
                        MouseArea {
                            id: tap
                            anchors.fill: parent
                            z: -1
                            onClicked: sidebarView.screen.didSelectActionRow(row.index)
                        }
                    }
                }

                Item {
                    width: content.width
                    height: sidebarView.screen.mightBeMoreSubmodels ? PNPTheme.footerHeight : 0
                    visible: sidebarView.screen.mightBeMoreSubmodels
                    BusyIndicator {
                        anchors.centerIn: parent
                        height: PNPTheme.spinnerSize
                        running: sidebarView.screen.loadingSubmodels
                    }
                }
            }
        }
    }

    Rectangle {
        id: dongle
        objectName: "sidebarDongle"
        x: panel.x - width
        y: PNPTheme.sidebarInset
        width: sidebarView.sidebar.dongleSize
        height: width
        radius: PNPTheme.dongleCornerRadius
        color: PNPTheme.dongleBackground
        Label {
            anchors.centerIn: parent
            rotation: sidebarView.sidebar.dongleRotation
            text: sidebarView.sidebar.dongleGlyph
            font.family: PNPTheme.iconFont
            font.pixelSize: PNPTheme.iconSize
            color: PNPTheme.dongleText
        }
        TapHandler { onTapped: sidebarView.sidebar.didTapDongle() }
        PanHandler { }
    }
}
