pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Pinloom.Screens as Screens

// "Board Settings": name and organization, permissions, self-join, label names and archiving.
Rectangle {
    id: view

    required property Screens.PNPBoardSettingsViewController controller

    color: PNPTheme.groupedBackground

    Flickable {
        anchors.fill: parent
        contentHeight: form.height + PNPTheme.spacingXLarge
        clip: true

        Column {
            id: form
            width: Math.min(view.width, PNPTheme.formMaxWidth)
            anchors.horizontalCenter: parent.horizontalCenter

            PNPFormSectionHeader { text: "" }
            PNPReasonableTableViewCell {
                width: parent.width
                implicitHeight: PNPTheme.controlHeight
                onClicked: view.controller.didSelectRow(Screens.PNPBoardSettingsViewController.NameSection, 0)
                contentItem: Row {
                    spacing: PNPTheme.spacingMedium
                    Label {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "Name"
                        font.pixelSize: PNPTheme.bodySize
                        color: PNPTheme.text
                    }
                    TextField {
                        objectName: "nameField"
                        anchors.verticalCenter: parent.verticalCenter
                        width: form.width - 120
                        text: view.controller.boardName
                        enabled: view.controller.canChangeBoardName
                        focus: view.controller.focusedField === "name"
                        onEditingFinished: view.controller.didEndEditingName(text)
                    }
                }
            }
            PNPFormDetailRow {
                width: parent.width
                title: "Organization"
                detail: view.controller.organizationName
                disclosure: view.controller.canChangeOrganization
                enabled: view.controller.canChangeOrganization
                onClicked: view.controller.didSelectRow(Screens.PNPBoardSettingsViewController.NameSection, 1)
            }

            PNPFormSectionHeader { text: "Permissions" }
            Repeater {
                model: view.controller.permissionTitles
                PNPFormDetailRow {
                    required property int index
                    required property string modelData
                    width: form.width
                    title: modelData
                    detail: view.controller.permissionTexts[index] ?? ""
                    disclosure: view.controller.permissionsEditable[index] ?? false
                    enabled: disclosure
                    onClicked: view.controller.didSelectRow(Screens.PNPBoardSettingsViewController.PermissionsSection, index)
                }
            }

            PNPFormSectionHeader { text: "" }
            PNPReasonableTableViewCell {
                width: parent.width
                implicitHeight: PNPTheme.controlHeight
                contentItem: Item {
                    Label {
                        anchors { left: parent.left; verticalCenter: parent.verticalCenter }
                        text: "Self Join"
                        font.pixelSize: PNPTheme.bodySize
                        color: PNPTheme.text
                    }
                    Switch {
                        objectName: "selfJoinSwitch"
                        anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                        checked: view.controller.selfJoin
                        enabled: view.controller.canChangeOrgSelfJoin
                        onToggled: view.controller.setSelfJoin(checked)
                    }
                }
            }
            Label {
                width: parent.width
                leftPadding: PNPTheme.spacingLarge
                rightPadding: PNPTheme.spacingLarge
                topPadding: PNPTheme.spacingSmall
                text: "Allow organization members to add themselves to this board"
                wrapMode: Text.WordWrap
                font.pixelSize: PNPTheme.footnoteSize
                color: PNPTheme.secondaryText
            }

            PNPFormSectionHeader { text: "Label Names" }
            Repeater {
                model: view.controller.labelNames
                PNPReasonableTableViewCell {
                    id: labelRow
                    required property int index
                    required property string modelData
                    width: form.width
                    implicitHeight: PNPTheme.controlHeight
                    onClicked: view.controller.didSelectRow(Screens.PNPBoardSettingsViewController.LabelNamesSection, index)
                    contentItem: Row {
                        spacing: PNPTheme.spacingMedium
                        Rectangle {
                            anchors.verticalCenter: parent.verticalCenter
                            width: PNPTheme.toolButtonSize
                            height: PNPTheme.badgeHeight
                            radius: PNPTheme.labelCornerRadius
                            color: PNPTheme.labelColor(labelRow.index)
                        }
                        TextField {
                            anchors.verticalCenter: parent.verticalCenter
                            width: form.width - PNPTheme.toolButtonSize - 3 * PNPTheme.spacingLarge
                            text: labelRow.modelData
                            enabled: view.controller.canChangeLabelNames
                            focus: view.controller.focusedField === "label" + labelRow.index
                            onEditingFinished: view.controller.didEndEditingLabelName(labelRow.index, text)
                        }
                    }
                }
            }

            PNPFormSectionHeader { text: "" }
            Button {
                objectName: "archiveBoardButton"
                width: parent.width - 2 * PNPTheme.spacingLarge
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Archive Board"
                font.pixelSize: PNPTheme.bodySize
                palette.button: PNPTheme.whiteButton
                palette.buttonText: PNPTheme.failure
                enabled: view.controller.archiveEnabled
                onClicked: view.controller.didTapArchiveButton()
            }
        }
    }
}
