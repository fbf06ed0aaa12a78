import QtQuick
import QtQuick.Controls

// A text field of the sign-in forms: it takes the keyboard when the controller names it, and reports
// Return.
TextField {
    id: field

    // The controller's name for this field, and the field the controller says has the keyboard.
    property string fieldName
    property string firstResponder
    signal returnPressed()

    font.pixelSize: PNPTheme.bodySize
    leftPadding: PNPTheme.spacingMedium
    rightPadding: PNPTheme.spacingMedium
    implicitHeight: PNPTheme.controlHeight
    selectByMouse: true
    background: Rectangle {
        color: PNPTheme.fieldBackground
        border.color: field.activeFocus ? PNPTheme.tint : PNPTheme.separator
        radius: PNPTheme.cornerRadius
    }

    onFirstResponderChanged: if (firstResponder === fieldName) forceActiveFocus()
    Keys.onReturnPressed: returnPressed()
    Keys.onEnterPressed: returnPressed()
    Component.onCompleted: if (firstResponder === fieldName) forceActiveFocus()
}
