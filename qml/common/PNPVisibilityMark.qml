import QtQuick
import QtQuick.Controls
import Pinloom.Screens as Screens

// The coloured mark of a visibility (none for NoMark): a board whose visibility is not the usual one, or an
// organization's own.
Rectangle {
    id: mark

    property int visibility: Screens.PNPBoardPresentation.NoMark
    property string text

    visible: visibility !== Screens.PNPBoardPresentation.NoMark
    width: visible ? markText.implicitWidth + PNPTheme.spacingMedium : 0
    height: PNPTheme.badgeHeight
    radius: PNPTheme.badgeHeight / 2
    color: PNPTheme.visibilityMarkColor(visibility)

    Label {
        id: markText
        anchors.centerIn: parent
        text: mark.text
        color: PNPTheme.markText
        font.pixelSize: PNPTheme.markSize
        font.bold: true
    }
}
