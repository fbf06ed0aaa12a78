pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Pinloom.Screens as Screens

// A board's thumbnail, one row of a section's thumbnails: its name, its visibility mark and up to four
// columns standing for its lists (placeholder columns, half opaque, for a board never opened here).
Rectangle {
    id: thumbnail

    required property string name
    required property int visibility
    required property string visibilityText
    required property list<real> columns
    required property bool placeholder
    signal tapped()

    width: 256
    height: 192
    radius: 6
    color: PNPTheme.thumbnailBackground

    Item {
        id: lists
        anchors { left: parent.left; right: parent.right; top: parent.top; bottom: title.top; topMargin: 11 }
        readonly property real pitch: Math.floor((width - 22) / 3.2)
        Repeater {
            model: thumbnail.columns
            delegate: Rectangle {
                required property real modelData
                required property int index
                x: 11 + index * lists.pitch
                width: lists.pitch - 11
                height: Math.floor(modelData * (lists.height - 11))
                radius: 3
                color: PNPTheme.thumbnailList
                opacity: (thumbnail.placeholder ? 0.5 : 0.9) * (index === 3 ? 0.4 : 1)
            }
        }
    }
    Rectangle {
        id: title
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: 44
        radius: 6
        color: PNPTheme.thumbnailTitleBackground
        Label {
            anchors { left: parent.left; leftMargin: 11; right: mark.left; rightMargin: 6; verticalCenter: parent.verticalCenter }
            text: thumbnail.name
            elide: Text.ElideRight
            color: PNPTheme.thumbnailTitle
            font.pixelSize: PNPTheme.titleSize
            font.bold: true
        }
        PNPVisibilityMark {
            id: mark
            anchors { right: parent.right; rightMargin: 11; verticalCenter: parent.verticalCenter }
            visibility: thumbnail.visibility
            text: thumbnail.visibilityText
        }
    }
    MouseArea { anchors.fill: parent; onClicked: thumbnail.tapped() }
}
