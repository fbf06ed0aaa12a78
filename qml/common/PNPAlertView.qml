pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Pinloom.Screens as Screens

// The current alert of the queue: title, message and its buttons side by side (stacked when there are
// more than two), over a dimmed window.
Item {
    id: alertView

    property Screens.PNPAlertQueue alerts
    readonly property bool showing: alerts && alerts.alertShowing

    visible: showing
    z: 100

    Rectangle {
        anchors.fill: parent
        color: PNPTheme.dimming
        opacity: PNPTheme.dimmingOpacity
        MouseArea { anchors.fill: parent }
    }

    Rectangle {
        objectName: "alertPanel"
        anchors.centerIn: parent
        width: PNPTheme.alertWidth
        height: content.height
        radius: PNPTheme.sheetCornerRadius
        color: PNPTheme.panel

        Column {
            id: content
            width: parent.width

            Item { width: PNPTheme.hairline; height: PNPTheme.alertSpacing }
            Label {
                objectName: "alertTitle"
                visible: text !== ""
                width: parent.width - 2 * PNPTheme.spacingLarge
                x: PNPTheme.spacingLarge
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: alertView.showing ? alertView.alerts.alertTitle : ""
                font.pixelSize: PNPTheme.titleSize
                font.bold: true
                color: PNPTheme.text
            }
            Item { width: PNPTheme.hairline; height: PNPTheme.spacingXSmall }
            Label {
                objectName: "alertMessage"
                width: parent.width - 2 * PNPTheme.spacingLarge
                x: PNPTheme.spacingLarge
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: alertView.showing ? alertView.alerts.alertMessage : ""
                font.pixelSize: PNPTheme.calloutSize
                color: PNPTheme.text
            }
            Item { width: PNPTheme.hairline; height: PNPTheme.alertSpacing }

            Flow {
                width: parent.width
                Repeater {
                    model: alertView.showing ? alertView.alerts.alertButtons : []
                    delegate: AbstractButton {
                        id: alertButton
                        objectName: "alertButton"
                        // Answering an alert leaves the keyboard where it was (a form given its text back
                        // after a failure keeps it).
                        focusPolicy: Qt.NoFocus
                        required property int index
                        required property string modelData
                        readonly property int count: alertView.alerts.alertButtons.length
                        width: count === 2 ? content.width / 2 : content.width
                        height: PNPTheme.controlHeight
                        onClicked: alertView.alerts.answerAlert(index)
                        contentItem: Label {
                            text: alertButton.modelData
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            font.pixelSize: PNPTheme.titleSize
                            font.bold: alertButton.index === alertButton.count - 1
                            color: PNPTheme.tint
                        }
                        background: Rectangle {
                            color: alertButton.down ? PNPTheme.pressedPanel : "transparent"
                            Rectangle { width: parent.width; height: PNPTheme.hairline; color: PNPTheme.separator }
                            Rectangle {
                                visible: alertButton.count === 2 && alertButton.index === 0
                                anchors.right: parent.right
                                width: PNPTheme.hairline
                                height: parent.height
                                color: PNPTheme.separator
                            }
                        }
                    }
                }
            }
        }
    }
}
