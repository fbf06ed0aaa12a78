import QtQuick
import QtQuick.Controls
import Pinloom.Screens as Screens

// The add-list form as its Screens.PNPAddListView says: while editing, the one-line name editor with Add and
// Cancel below it; while the list is being created, the name with a spinner. The editor tells the form
// when it gets or loses the keyboard.
Rectangle {
    id: view

    required property Screens.PNPAddListView form

    visible: form.shown
    height: form.height
    opacity: form.opacity
    radius: PNPTheme.columnCornerRadius
    color: PNPTheme.columnBackground
    clip: true

    Behavior on height { NumberAnimation { duration: view.form.animationMs; easing.type: Easing.OutQuad } }
    Behavior on opacity { NumberAnimation { duration: view.form.animationMs } }

    TextArea {
        id: nameEditor
        objectName: "addListNameEditor"
        visible: view.form.state === Screens.PNPAddListView.Editing
        x: view.form.nameInset - PNPTheme.editorTextMargin
        y: (view.form.nameAreaHeight - height) / 2
        width: view.width - 2 * x
        text: view.form.text
        placeholderText: view.form.placeholderText
        wrapMode: TextEdit.NoWrap
        font.pixelSize: PNPTheme.columnNameSize
        font.bold: true
        color: PNPTheme.columnText
        background: Rectangle {
            radius: PNPTheme.cardCornerRadius
            color: PNPTheme.fieldBackground
            border.color: PNPTheme.cardNormalBorder
        }
        onTextChanged: view.form.text = text
        onActiveFocusChanged: view.form.setTextViewHasKeyboard(activeFocus)
        Keys.onReturnPressed: view.form.didTapAddButton()
        Keys.onEnterPressed: view.form.didTapAddButton()
    }
    Text {
        objectName: "addListNameLabel"
        visible: view.form.state === Screens.PNPAddListView.Adding
        x: view.form.nameInset
        width: view.width - 2 * view.form.nameInset
        height: view.form.nameAreaHeight
        verticalAlignment: Text.AlignVCenter
        text: view.form.nameLabelText
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        elide: Text.ElideRight
        font.pixelSize: PNPTheme.columnNameSize
        font.bold: true
        color: PNPTheme.columnText
    }
    Row {
        visible: view.form.state === Screens.PNPAddListView.Editing
        x: view.form.nameInset - PNPTheme.editorTextMargin
        y: view.form.nameAreaHeight
        height: view.form.controlsHeight
        spacing: PNPTheme.buttonSpacing
        Button {
            objectName: "addListAddButton"
            anchors.verticalCenter: parent.verticalCenter
            text: view.form.addButtonTitle
            // The buttons leave the keyboard with the editor: losing it would cancel the form.
            focusPolicy: Qt.NoFocus
            palette.button: PNPTheme.addButton
            palette.buttonText: PNPTheme.addButtonText
            onClicked: view.form.didTapAddButton()
        }
        Button {
            objectName: "addListCancelButton"
            anchors.verticalCenter: parent.verticalCenter
            flat: true
            text: view.form.cancelButtonTitle
            focusPolicy: Qt.NoFocus
            onClicked: view.form.cancel()
        }
    }
    BusyIndicator {
        visible: view.form.state === Screens.PNPAddListView.Adding
        running: visible
        anchors.horizontalCenter: parent.horizontalCenter
        y: view.form.nameAreaHeight
        height: view.form.controlsHeight
    }

    Connections {
        target: view.form
        function onKeyboardChanged() {
            if (view.form.textViewHasKeyboard)
                nameEditor.forceActiveFocus()
            else if (nameEditor.activeFocus)
                view.forceActiveFocus()
        }
    }
}
