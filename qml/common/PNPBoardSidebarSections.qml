pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Pinloom.Screens as Screens

// The sidebar panel's sections, scrolling as one: the board's members in their grid with the buttons to
// add members and open the settings, then the board's activity, a page at a time.
Item {
    id: sections

    required property Screens.PNPBoardViewController screen
    readonly property Screens.PNPBoardSidebar sidebar: screen.sidebar

    component SectionTitle: Rectangle {
        property alias text: label.text
        width: sections.width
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
            onTriggered: sections.screen.didScrollActivityToEnd()
        }

        Connections {
            target: sections.sidebar
            function onScrollToTopRequested() { actions.contentY = 0 }
        }

        Column {
            id: content
            width: actions.width

            SectionTitle { text: sections.sidebar.membersTitle }
            Item {
                width: parent.width
                height: members.height + 2 * PNPTheme.sidebarInset
                Item {
                    id: members
                    x: PNPTheme.sidebarInset
                    y: PNPTheme.sidebarInset
                    width: parent.width - 2 * PNPTheme.sidebarInset
                    height: sections.sidebar.members.gridHeight
                    Binding {
                        target: sections.sidebar.members
                        property: "width"
                        value: members.width
                    }
                    Repeater {
                        model: sections.sidebar.members
                        delegate: PNPMemberImageView {
                            id: memberCell
                            required property int index
                            required property Screens.PNPMemberImageView memberPicture
                            required property real cellX
                            required property real cellY
                            x: cellX
                            y: cellY
                            width: sections.sidebar.members.cellSize
                            height: width
                            picture: memberPicture
                            // A long press picks the member up; the board's drag layer follows him.
                            TapHandler {
                                onTapped: sections.screen.didSelectMemberInSidebar(memberCell.index,
                                    memberCell.mapToItem(null, 0, 0, memberCell.width, memberCell.height))
                                longPressThreshold: sections.screen.drags.longPressSeconds
                                onLongPressed: sections.screen.drags.pressAndHoldMember(point.id,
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
                PNPLinkButton { text: sections.screen.addMembersButtonTitle; onClicked: sections.screen.didTapAddMembersButton() }
                PNPLinkButton { text: sections.screen.settingsButtonTitle; onClicked: sections.screen.didTapSettingsButton() }
            }
            SectionTitle { text: sections.sidebar.activityTitle }

            // The activity: every loaded row is made (the rows come a small page at a time).
            Repeater {
                id: rows
                model: sections.screen.submodelRows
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
                            onLinkActivated: link => sections.screen.openLinkInSentence(link)
                        }
                        Label {
                            text: sections.screen.actionDateText(row.date)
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
                        onClicked: sections.screen.didSelectActionRow(row.index)
                    }
                }
            }

            Item {
                width: content.width
                height: sections.screen.mightBeMoreSubmodels ? PNPTheme.footerHeight : 0
                visible: sections.screen.mightBeMoreSubmodels
                BusyIndicator {
                    anchors.centerIn: parent
                    height: PNPTheme.spinnerSize
                    running: sections.screen.loadingSubmodels
                }
            }
        }
    }
}
