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
        width: Math.min(parent.width * 0.7, 360)
        height: width * 0.62
        radius: 8
        color: page.colors[page.pageIndex % page.colors.length]

        Row {
            anchors { fill: parent; margins: 10 }
            spacing: 8
            Repeater {
                model: 3
                Rectangle {
                    id: column
                    required property int index
                    width: (art.width - 36) / 3
                    height: art.height * (0.55 + 0.15 * ((index + page.pageIndex) % 3))
                    radius: 4
                    color: PNPTheme.introList
                    Column {
                        anchors { fill: parent; margins: 5 }
                        spacing: 5
                        Repeater {
                            model: 2 + (column.index + page.pageIndex) % 2
                            Rectangle { width: parent.width; height: 14; radius: 2; color: PNPTheme.introCard }
                        }
                    }
                }
            }
        }
    }

    Column {
        anchors { top: art.bottom; topMargin: 20; horizontalCenter: parent.horizontalCenter }
        width: parent.width - 40
        spacing: 6
        Label {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: page.heading
            font.pixelSize: PNPTheme.titleSize + 5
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
