pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Pinloom.Screens as Screens

// The sites, the current one checked.
Rectangle {
    id: view

    required property Screens.PNPSiteSelectorViewController controller

    color: PNPTheme.groupedBackground

    ListView {
        anchors { fill: parent; topMargin: PNPTheme.formTop }
        interactive: false
        model: view.controller.rows
        delegate: PNPReasonableTableViewCell {
            id: siteRow
            required property int index
            required property string modelData
            objectName: "siteRow" + index
            width: ListView.view.width
            height: PNPTheme.controlHeight
            contentItem: Item {
                Label {
                    anchors { left: parent.left; verticalCenter: parent.verticalCenter }
                    text: siteRow.modelData
                    font.pixelSize: PNPTheme.titleSize
                    color: PNPTheme.text
                }
                Label {
                    anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                    visible: siteRow.index === view.controller.checkedRow
                    text: "✓"
                    font.pixelSize: PNPTheme.titleSize
                    font.bold: true
                    color: PNPTheme.tint
                }
            }
            onClicked: view.controller.selectRow(index)
        }
    }
}
