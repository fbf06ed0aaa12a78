import QtQuick
import QtQuick.Controls

// A form row: a title, a detail on the right, and a disclosure mark when it opens something.
PNPReasonableTableViewCell {
    id: row

    property string title
    property string detail
    property bool disclosure: false

    implicitHeight: PNPTheme.controlHeight
    contentItem: Item {
        Label {
            anchors { left: parent.left; verticalCenter: parent.verticalCenter }
            text: row.title
            font.pixelSize: PNPTheme.bodySize
            color: PNPTheme.text
        }
        Label {
            anchors { right: parent.right; verticalCenter: parent.verticalCenter }
            text: row.detail + (row.disclosure ? "  ›" : "")
            font.pixelSize: PNPTheme.bodySize
            color: row.enabled ? PNPTheme.secondaryText : PNPTheme.disabledTint
        }
    }
}
