import QtQuick
import QtQuick.Controls

// A secondary action shown as a link.
AbstractButton {
    id: link

    implicitHeight: PNPTheme.smallControlHeight
    implicitWidth: contentItem.implicitWidth
    contentItem: Label {
        text: link.text
        font.pixelSize: PNPTheme.bodySize
        color: link.down ? PNPTheme.tintDark : PNPTheme.tint
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
}
