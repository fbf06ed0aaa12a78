import QtQuick
import QtQuick.Controls
import Pinloom.Screens as Screens

// What the add-list form shows inside its box: while editing, the one-line name editor with Add and Cancel
// below it; while the list is being created, the name with a spinner. The editor tells the form when it
// gets or loses the keyboard, and takes it when the form asks.
Item {
    id: content

    required property Screens.PNPAddListView form

    Component.onCompleted: if (content.form.textViewHasKeyboard) nameEditor.forceActiveFocus()

    TextArea {
        id: nameEditor
        objectName: "addListNameEditor"
        visible: content.form.state === Screens.PNPAddListView.Editing
        x: content.form.nameInset - PNPTheme.editorTextMargin
        y: (content.form.nameAreaHeight - height) / 2
        width: content.width - 2 * x
        text: content.form.text
        placeholderText: content.form.placeholderText
        wrapMode: TextEdit.NoWrap
        font.pixelSize: PNPTheme.columnNameSize
        font.bold: true
        color: PNPTheme.columnText
        background: Rectangle {
            radius: PNPTheme.cardCornerRadius
            color: PNPTheme.fieldBackground
            border.color: PNPTheme.cardNormalBorder
        }
        onTextChanged: content.form.text = text
        onActiveFocusChanged: content.form.setTextViewHasKeyboard(activeFocus)
        Keys.onReturnPressed: content.form.didTapAddButton()
        Keys.onEnterPressed: content.form.didTapAddButton()
    }
    Text {
        objectName: "addListNameLabel"
        visible: content.form.state === Screens.PNPAddListView.Adding
        x: content.form.nameInset
        width: content.width - 2 * content.form.nameInset
        height: content.form.nameAreaHeight
        verticalAlignment: Text.AlignVCenter
        text: content.form.nameLabelText
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        elide: Text.ElideRight
        font.pixelSize: PNPTheme.columnNameSize
        font.bold: true
        color: PNPTheme.columnText
    }
    Row {
        visible: content.form.state === Screens.PNPAddListView.Editing
        x: content.form.nameInset - PNPTheme.editorTextMargin
        y: content.form.nameAreaHeight
        height: content.form.controlsHeight
        spacing: PNPTheme.buttonSpacing
        Button {
            objectName: "addListAddButton"
            anchors.verticalCenter: parent.verticalCenter
            text: content.form.addButtonTitle
            // The buttons leave the keyboard with the editor: losing it would cancel the form.
            focusPolicy: Qt.NoFocus
            palette.button: PNPTheme.addButton
            palette.buttonText: PNPTheme.addButtonText
            onClicked: content.form.didTapAddButton()
        }
        Button {
            objectName: "addListCancelButton"
            anchors.verticalCenter: parent.verticalCenter
            flat: true
            text: content.form.cancelButtonTitle
            focusPolicy: Qt.NoFocus
            onClicked: content.form.cancel()
        }
    }
    BusyIndicator {
        visible: content.form.state === Screens.PNPAddListView.Adding
        running: visible
        anchors.horizontalCenter: parent.horizontalCenter
        y: content.form.nameAreaHeight
        height: content.form.controlsHeight
    }

    Connections {
        target: content.form
        function onKeyboardChanged() {
            if (content.form.textViewHasKeyboard)
                nameEditor.forceActiveFocus()
            else if (nameEditor.activeFocus)
                content.forceActiveFocus()
        }
    }
}
