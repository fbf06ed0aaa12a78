pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Pinloom.Screens as Screens

// The member picker: the board's members with their pictures, names and ticks. Rows take taps only when
// the controller says so; a tapped row flashes.
Rectangle {
    id: view

    required property Screens.PNPCardMemberSelectViewController controller

    color: view.controller.whiteBackground ? PNPTheme.background : PNPTheme.groupedBackground

    ListView {
        id: table
        objectName: "memberTable"
        anchors.fill: parent
        clip: true
        model: view.controller.rows
        delegate: Rectangle {
            id: row
            required property int index
            required property Screens.PNPMemberImageView picture
            required property string fullName
            required property string username
            required property bool checked
            required property bool rowEnabled
            property bool flashing: false
            width: table.width
            height: view.controller.rowHeight
            color: flashing || tap.pressed ? PNPTheme.pressedCell : view.color
            Behavior on color { ColorAnimation { duration: 250 } }

            Connections {
                target: view.controller
                function onRowFlashRequested(flashed) {
                    if (flashed === row.index) {
                        row.flashing = true
                        row.flashing = false
                    }
                }
            }
            PNPMemberImageView {
                id: memberPicture
                x: PNPTheme.spacingMedium
                anchors.verticalCenter: parent.verticalCenter
                width: PNPTheme.smallPictureSize
                height: PNPTheme.smallPictureSize
                picture: row.picture
            }
            Column {
                anchors { left: memberPicture.right; leftMargin: PNPTheme.spacingMedium; right: tick.left; verticalCenter: parent.verticalCenter }
                Label {
                    width: parent.width
                    elide: Text.ElideRight
                    textFormat: Text.PlainText
                    text: row.fullName
                    color: PNPTheme.text
                    font.pixelSize: PNPTheme.bodySize
                    font.bold: true
                }
                Label {
                    width: parent.width
                    elide: Text.ElideRight
                    textFormat: Text.PlainText
                    text: row.username
                    color: PNPTheme.secondaryText
                    font.pixelSize: PNPTheme.smallSize
                }
            }
            Label {
                id: tick
                objectName: "memberTick"
                anchors { right: parent.right; rightMargin: PNPTheme.spacingMedium; verticalCenter: parent.verticalCenter }
                visible: row.checked
                text: view.controller.checkmarkGlyph
                font.family: view.controller.iconFont
                font.pixelSize: PNPTheme.iconSize
                color: PNPTheme.tint
            }
            Rectangle {
                anchors { left: parent.left; leftMargin: PNPTheme.spacingMedium; right: parent.right; bottom: parent.bottom }
                height: PNPTheme.hairline
                color: PNPTheme.separator
            }
            MouseArea {
                id: tap
                anchors.fill: parent
                enabled: row.rowEnabled
                onClicked: view.controller.selectRow(row.index)
            }
        }
    }
}
