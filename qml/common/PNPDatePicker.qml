pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// A date and time picker: a month grid with its weekday row and month arrows, and tumblers for the hour
// and the minute (in steps). It shows the date it is given and reports the date the member picks.
Item {
    id: picker

    required property int year
    required property int month // 1...12
    required property int day
    required property int hour
    required property int minute
    property int minuteStep: 1
    signal dateEdited(int year, int month, int day, int hour, int minute)

    // The month shown, which the arrows change without changing the date.
    property int shownYear: picker.year
    property int shownMonth: picker.month
    onYearChanged: shownYear = year
    onMonthChanged: shownMonth = month

    implicitWidth: 300
    implicitHeight: column.implicitHeight

    function pick(y, m, d, h, min) { picker.dateEdited(y, m, d, h, min) }

    ColumnLayout {
        id: column
        anchors.fill: parent
        spacing: PNPTheme.spacingSmall

        RowLayout {
            Layout.fillWidth: true
            ToolButton {
                objectName: "previousMonth"
                text: "‹"
                font.pixelSize: PNPTheme.sectionTitleSize
                onClicked: {
                    picker.shownMonth = picker.shownMonth === 1 ? 12 : picker.shownMonth - 1
                    if (picker.shownMonth === 12)
                        picker.shownYear -= 1
                }
            }
            Label {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: Qt.locale().standaloneMonthName(picker.shownMonth - 1) + " " + picker.shownYear
                font.pixelSize: PNPTheme.titleSize
                font.bold: true
                color: PNPTheme.text
            }
            ToolButton {
                objectName: "nextMonth"
                text: "›"
                font.pixelSize: PNPTheme.sectionTitleSize
                onClicked: {
                    picker.shownMonth = picker.shownMonth === 12 ? 1 : picker.shownMonth + 1
                    if (picker.shownMonth === 1)
                        picker.shownYear += 1
                }
            }
        }
        DayOfWeekRow {
            Layout.fillWidth: true
            font.pixelSize: PNPTheme.footnoteSize
        }
        MonthGrid {
            id: grid
            objectName: "monthGrid"
            Layout.fillWidth: true
            year: picker.shownYear
            month: picker.shownMonth - 1
            font.pixelSize: PNPTheme.calloutSize
            delegate: Label {
                id: dayCell
                required property var model
                readonly property bool chosen: model.year === picker.year && model.month === picker.month - 1
                                               && model.day === picker.day
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                opacity: model.month === grid.month ? 1 : 0.35
                text: model.day
                color: chosen ? PNPTheme.tintedText : PNPTheme.text
                background: Rectangle {
                    color: dayCell.chosen ? PNPTheme.tint : "transparent"
                    radius: height / 2
                }
            }
            onClicked: date => picker.pick(date.getFullYear(), date.getMonth() + 1, date.getDate(), picker.hour, picker.minute)
        }
        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredHeight: 100
            Tumbler {
                id: hours
                objectName: "hourTumbler"
                Layout.fillHeight: true
                model: 24
                visibleItemCount: 3
                currentIndex: picker.hour
                onMovingChanged: if (!moving) picker.pick(picker.year, picker.month, picker.day, currentIndex, picker.minute)
            }
            Label { text: ":"; font.pixelSize: PNPTheme.titleSize; color: PNPTheme.text }
            Tumbler {
                id: minutes
                objectName: "minuteTumbler"
                Layout.fillHeight: true
                model: 60 / picker.minuteStep
                visibleItemCount: 3
                currentIndex: Math.floor(picker.minute / picker.minuteStep)
                delegate: Label {
                    required property int index
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    text: String(index * picker.minuteStep).padStart(2, "0")
                    color: PNPTheme.text
                }
                onMovingChanged: if (!moving) picker.pick(picker.year, picker.month, picker.day, picker.hour, currentIndex * picker.minuteStep)
            }
        }
    }
}
