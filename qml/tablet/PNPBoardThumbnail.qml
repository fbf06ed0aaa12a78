pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls

// A board's thumbnail, one row of a section's thumbnails: its name, its visibility mark and up to four
// columns standing for its lists (placeholder columns, half opaque, for a board never opened here).
Rectangle {
    id: thumbnail

    required property string name
    required property int visibility
    required property string visibilityText
    required property list<rect> columnFrames
    required property list<real> columnOpacities
    required property real titleHeight
    signal tapped()

    radius: PNPTheme.thumbnailCornerRadius
    clip: true
    color: PNPTheme.thumbnailBackground

    Repeater {
        model: thumbnail.columnFrames
        delegate: Rectangle {
            required property rect modelData
            required property int index
            x: modelData.x
            y: modelData.y
            width: modelData.width
            height: modelData.height
            radius: PNPTheme.thumbnailListCornerRadius
            color: PNPTheme.thumbnailList
            opacity: thumbnail.columnOpacities[index]
        }
    }
    Rectangle {
        id: title
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: thumbnail.titleHeight
        radius: PNPTheme.thumbnailCornerRadius
        color: PNPTheme.thumbnailTitleBackground
        Label {
            anchors { left: parent.left; leftMargin: PNPTheme.thumbnailInset; right: mark.left; rightMargin: PNPTheme.spacingSmall; verticalCenter: parent.verticalCenter }
            text: thumbnail.name
            elide: Text.ElideRight
            color: PNPTheme.thumbnailTitle
            font.pixelSize: PNPTheme.titleSize
            font.bold: true
        }
        PNPVisibilityMark {
            id: mark
            anchors { right: parent.right; rightMargin: PNPTheme.thumbnailInset; verticalCenter: parent.verticalCenter }
            visibility: thumbnail.visibility
            text: thumbnail.visibilityText
        }
    }
    MouseArea { anchors.fill: parent; onClicked: thumbnail.tapped() }
}
