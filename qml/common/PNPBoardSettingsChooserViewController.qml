import QtQuick
import QtQuick.Controls
import Pinloom.Screens as Screens

// A plain chooser: titles with their explanations, the current choice checked.
Rectangle {
    id: view

    required property Screens.PNPBoardSettingsChooserViewController controller

    color: PNPTheme.groupedBackground

    ListView {
        anchors.fill: parent
        topMargin: PNPTheme.spacingLarge
        model: view.controller.rows
        delegate: PNPReasonableTableViewCell {
            id: choiceRow
            required property int index
            required property string title
            required property string subtitle
            required property string imageGlyph
            required property bool checked
            width: ListView.view.width
            implicitHeight: Math.max(PNPTheme.controlHeight, rowContent.implicitHeight + 2 * PNPTheme.spacingMedium)
            onClicked: view.controller.didSelectRow(index)
            contentItem: Item {
                implicitHeight: rowContent.implicitHeight
                Label {
                    id: glyph
                    anchors { left: parent.left; verticalCenter: parent.verticalCenter }
                    visible: choiceRow.imageGlyph !== ""
                    width: visible ? PNPTheme.iconSize + PNPTheme.spacingMedium : 0
                    text: choiceRow.imageGlyph
                    font.family: PNPTheme.iconFont
                    font.pixelSize: PNPTheme.iconSize
                    color: PNPTheme.tint
                }
                Column {
                    id: rowContent
                    anchors { left: glyph.right; right: check.left; verticalCenter: parent.verticalCenter }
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
                    id: check
                    anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                    text: choiceRow.checked ? "✓" : ""
                    width: PNPTheme.iconSize
                    font.pixelSize: PNPTheme.bodySize
                    color: PNPTheme.tint
                }
            }
        }
    }
}
