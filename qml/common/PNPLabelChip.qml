pragma ComponentBehavior: Bound
import QtQuick
import Pinloom.Screens as Screens

// One label chip as its PNPLabelView says: a bar of the label's colour, with the name in full mode.
Rectangle {
    id: chip

    required property var label

    x: label.x
    y: label.y
    width: label.width
    height: label.height
    radius: PNPTheme.labelCornerRadius
    color: PNPTheme.labelColor(label.color)

    // The name; a compact chip has none.
    Text {
        anchors { fill: parent; leftMargin: chip.label.textInset; rightMargin: chip.label.textInset }
        verticalAlignment: Text.AlignVCenter
        text: chip.label.text
        textFormat: Text.PlainText
        elide: Text.ElideRight
        font.pixelSize: PNPTheme.smallSize
        font.bold: true
        color: PNPTheme.labelText
        style: Text.Raised
        styleColor: PNPTheme.labelTextOutline
    }
}
