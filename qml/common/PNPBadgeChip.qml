import QtQuick
import Pinloom.Screens as Screens

// One badge chip as its Screens.PNPBadgeView says: the icon at the chip's padding, then the text, on the
// background of the badge's look.
Rectangle {
    id: chip

    required property var badge

    x: badge.x
    y: badge.y
    width: badge.width
    height: badge.height
    radius: 2
    color: PNPTheme.badgeBackground(badge.look)

    Text {
        id: icon
        x: chip.badge.padding
        width: 16
        height: parent.height
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        text: chip.badge.iconGlyph
        font.family: PNPTheme.iconFont
        font.pixelSize: 14
        color: PNPTheme.badgeText(chip.badge.look)
    }
    Text {
        anchors { left: icon.right; right: parent.right; rightMargin: chip.badge.padding }
        height: parent.height
        leftPadding: 3
        rightPadding: 3
        verticalAlignment: Text.AlignVCenter
        text: chip.badge.text
        textFormat: Text.PlainText
        elide: Text.ElideRight
        font.pixelSize: 12
        color: PNPTheme.badgeText(chip.badge.look)
    }
}
