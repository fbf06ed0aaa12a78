pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pinloom.Screens as Screens

// The address book's people, each with an invite button, or the warning that it cannot be read.
Rectangle {
    id: view

    required property Screens.PNPManageBoardMembersContactsResultsViewController controller

    color: PNPTheme.background

    ListView {
        anchors.fill: parent
        clip: true
        visible: !view.controller.permissionWarningShown
        model: view.controller.results
        delegate: PNPReasonableTableViewCell {
            id: contactRow
            required property int index
            required property string title
            required property string subtitle
            width: ListView.view.width
            implicitHeight: PNPTheme.controlHeight + PNPTheme.spacingMedium
            contentItem: RowLayout {
                spacing: PNPTheme.spacingMedium
                Column {
                    Layout.fillWidth: true
                    Label {
                        width: parent.width
                        text: contactRow.title
                        elide: Text.ElideRight
                        font.pixelSize: PNPTheme.bodySize
                        color: PNPTheme.text
                    }
                    Label {
                        width: parent.width
                        text: contactRow.subtitle
                        elide: Text.ElideRight
                        font.pixelSize: PNPTheme.footnoteSize
                        color: PNPTheme.secondaryText
                    }
                }
                Button {
                    text: view.controller.addButtonTitle
                    font.pixelSize: PNPTheme.footnoteSize
                    onClicked: view.controller.didTapAddButton(contactRow.index)
                }
            }
        }
    }
    Label {
        objectName: "permissionWarning"
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: PNPTheme.spacingXLarge }
        visible: view.controller.permissionWarningShown
        text: view.controller.permissionWarningText
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        font.pixelSize: PNPTheme.bodySize
        color: PNPTheme.secondaryText
    }
}
