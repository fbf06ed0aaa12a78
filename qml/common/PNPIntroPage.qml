pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls

// One page of the intro: a drawing of a small board and a line about Pinora.
Item {
    id: page

    property int pageIndex
    property string heading
    property string line
    readonly property var colors: PNPTheme.introPageColors

    Rectangle {
        id: art
        anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: parent.height * 0.08 }
        width: Math.min(parent.width * 0.7, PNPTheme.introArtMaxWidth)
        height: width * 0.62
        radius: PNPTheme.largeCornerRadius
        color: page.colors[page.pageIndex % page.colors.length]

        Row {
            id: artColumns
            anchors { fill: parent; margins: PNPTheme.spacing }
            spacing: PNPTheme.spacing
            Repeater {
                model: 3
                Rectangle {
                    id: column
                    required property int index
                    width: (artColumns.width - 2 * artColumns.spacing) / 3
                    height: art.height * (0.55 + 0.15 * ((index + page.pageIndex) % 3))
                    radius: PNPTheme.smallCornerRadius
                    color: PNPTheme.introList
                    Column {
                        anchors { fill: parent; margins: PNPTheme.spacingXSmall }
                        spacing: PNPTheme.spacingXSmall
                        Repeater {
                            model: 2 + (column.index + page.pageIndex) % 2
                            Rectangle { width: parent.width; height: PNPTheme.spacingMedium; radius: PNPTheme.spacingTiny; color: PNPTheme.introCard }
                        }
                    }
                }
            }
        }
    }

    Column {
        anchors { top: art.bottom; topMargin: PNPTheme.spacingXLarge; horizontalCenter: parent.horizontalCenter }
        width: parent.width - 2 * PNPTheme.screenMargin
        spacing: PNPTheme.spacingSmall
        Label {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: page.heading
            font.pixelSize: PNPTheme.sectionTitleSize
            font.bold: true
            color: PNPTheme.introText
        }
        Label {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: page.line
            font.pixelSize: PNPTheme.bodySize
            color: PNPTheme.introSecondaryText
        }
    }
}
