import QtQuick
import QtQuick.Controls

// The main button of a form or screen.
Button {
    id: button

    font.pixelSize: PNPTheme.titleSize
    font.bold: true
    implicitHeight: PNPTheme.controlHeight
    contentItem: Label {
        text: button.text
        font: button.font
        color: PNPTheme.tintedText
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    background: Rectangle {
        radius: PNPTheme.cornerRadius
        color: !button.enabled ? PNPTheme.disabledTint : button.down ? PNPTheme.tintDark : PNPTheme.tint
    }
}
