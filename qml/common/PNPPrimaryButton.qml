import QtQuick
import QtQuick.Controls

// The main button of a form or screen.
Button {
    id: button

    font.pixelSize: PNPTheme.titleSize
    font.bold: true
    implicitHeight: 44
    contentItem: Label {
        text: button.text
        font: button.font
        color: "white"
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    background: Rectangle {
        radius: 6
        color: !button.enabled ? "#9bbfd6" : button.down ? PNPTheme.tintDark : PNPTheme.tint
    }
}
