pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pinloom.Screens as Screens

// A plain chooser: titles with their explanations, the current choice checked.
Rectangle {
    id: view

    required property Screens.PNPChoiceListViewController controller

    color: PNPTheme.groupedBackground

    ListView {
        anchors.fill: parent
        topMargin: view.controller.rowHeight > 0 ? 0 : PNPTheme.spacingLarge
        model: view.controller.rows
        delegate: PNPReasonableTableViewCell {
            id: choiceRow
            required property int index
            required property string title
            required property string subtitle
            required property string imageGlyph
            required property bool chosen
            width: ListView.view.width
            implicitHeight: view.controller.rowHeight > 0 ? view.controller.rowHeight
                            : Math.max(PNPTheme.controlHeight, implicitContentHeight + 2 * PNPTheme.spacingMedium)
            onClicked: view.controller.didSelectRow(index)
            contentItem: RowLayout {
                spacing: PNPTheme.spacingMedium
                Label {
                    visible: choiceRow.imageGlyph !== ""
                    text: choiceRow.imageGlyph
                    font.family: PNPTheme.iconFont
                    font.pixelSize: PNPTheme.iconSize
                    color: PNPTheme.tint
                }
                Column {
                    Layout.fillWidth: true
                    Label {
                        width: parent.width
                        text: choiceRow.title
                        font.pixelSize: PNPTheme.bodySize
                        color: PNPTheme.text
                    }
                    Label {
                        width: parent.width
                        visible: text !== ""
                        text: choiceRow.subtitle
                        wrapMode: Text.WordWrap
                        font.pixelSize: PNPTheme.footnoteSize
                        color: PNPTheme.secondaryText
                    }
                }
                Label {
                    Layout.preferredWidth: PNPTheme.iconSize
                    text: choiceRow.chosen ? "✓" : ""
                    font.pixelSize: PNPTheme.bodySize
                    color: PNPTheme.tint
                }
            }
        }
    }
}
