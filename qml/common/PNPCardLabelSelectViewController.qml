pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Pinloom.Screens as Screens

// The label picker: six chips in the board's colours and names, ticked for the card's labels, and the
// footer text. A pressed chip darkens; rows take taps only when the controller says so.
Rectangle {
    id: view

    required property Screens.PNPCardLabelSelectViewController controller

    color: view.controller.whiteBackground ? PNPTheme.background : PNPTheme.groupedBackground

    Column {
        anchors.fill: parent
        Repeater {
            model: view.controller.chips
            delegate: Item {
                id: row
                required property int index
                required property var modelData
                width: view.width
                height: view.controller.rowHeight
                Rectangle {
                    id: chip
                    objectName: "labelChip"
                    x: PNPTheme.spacingMedium
                    anchors.verticalCenter: parent.verticalCenter
                    width: row.modelData.width
                    height: row.modelData.height
                    radius: PNPTheme.smallCornerRadius
                    color: PNPTheme.labelColor(row.modelData.color)
                    Text {
                        anchors { fill: parent; leftMargin: PNPTheme.spacing; rightMargin: PNPTheme.spacing }
                        verticalAlignment: Text.AlignVCenter
                        elide: Text.ElideRight
                        textFormat: Text.PlainText
                        text: row.modelData.text
                        color: PNPTheme.labelText
                        font.pixelSize: PNPTheme.bodySize
                        font.bold: true
                    }
                    // Black at a quarter over the chip while the row is pressed.
                    Rectangle {
                        anchors.fill: parent
                        radius: parent.radius
                        visible: tap.pressed
                        color: PNPTheme.memberButtonHighlight
                    }
                }
                Label {
                    objectName: "labelTick"
                    anchors { left: chip.right; leftMargin: PNPTheme.spacingMedium; verticalCenter: parent.verticalCenter }
                    visible: view.controller.ticks[row.index] === true
                    text: view.controller.checkmarkGlyph
                    font.family: view.controller.iconFont
                    font.pixelSize: PNPTheme.iconSize
                    color: PNPTheme.tint
                }
                MouseArea {
                    id: tap
                    anchors.fill: parent
                    enabled: view.controller.rowsEnabled
                    onClicked: view.controller.selectRow(row.index)
                }
            }
        }
        Label {
            objectName: "labelFooter"
            width: view.width
            height: view.controller.footerHeight
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.Wrap
            text: view.controller.footerText
            color: PNPTheme.secondaryText
            font.pixelSize: PNPTheme.smallSize
        }
    }
}
