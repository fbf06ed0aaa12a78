import QtQuick
import QtQuick.Controls
import Pinloom.Screens as Screens

// The phone's description screen: its bar (back, title, Edit or Done), and either the rendered description
// or the editor, which keeps clear of the keyboard. Every text and state comes from the controller.
Rectangle {
    id: view

    required property Screens.PNPCardDescriptionViewController controller

    color: PNPTheme.background

    Connections {
        target: view.controller
        function onEditorFocusRequested(focused) {
            if (focused) {
                editor.forceActiveFocus()
                editor.cursorPosition = editor.length
            } else if (editor.activeFocus) {
                sink.forceActiveFocus()
            }
        }
        function onEditorTextChanged() {
            if (editor.text !== view.controller.editorText)
                editor.text = view.controller.editorText
        }
    }
    Item { id: sink }

    Rectangle {
        id: bar
        objectName: "descriptionBar"
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: PNPTheme.barHeight
        color: PNPTheme.barBackground
        ToolButton {
            id: backButton
            objectName: "descriptionBackButton"
            anchors { left: parent.left; verticalCenter: parent.verticalCenter }
            text: "‹ Back"
            font.pixelSize: PNPTheme.bodySize
            palette.buttonText: PNPTheme.tint
            onClicked: view.controller.backButtonTapped()
        }
        Label {
            anchors.centerIn: parent
            width: parent.width - 2 * Math.max(backButton.width, rightButton.width) - 2 * PNPTheme.spacing
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            text: view.controller.title
            font.pixelSize: PNPTheme.titleSize
            font.bold: true
            color: PNPTheme.text
        }
        ToolButton {
            id: rightButton
            objectName: "descriptionRightButton"
            anchors { right: parent.right; verticalCenter: parent.verticalCenter }
            text: view.controller.rightButtonTitle
            enabled: view.controller.rightButtonEnabled
            font.pixelSize: PNPTheme.bodySize
            font.bold: view.controller.editingDescription
            palette.buttonText: PNPTheme.tint
            onClicked: view.controller.rightButtonTapped()
        }
        Rectangle {
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: PNPTheme.hairline
            color: PNPTheme.separator
        }
    }

    PNPDescriptionPage {
        objectName: "descriptionPage"
        anchors { left: parent.left; right: parent.right; top: bar.bottom; bottom: parent.bottom }
        visible: !view.controller.editingDescription
        host: view.controller.page
    }

    Rectangle {
        objectName: "descriptionEditor"
        anchors { fill: parent; topMargin: bar.height + view.controller.editorInset; leftMargin: view.controller.editorInset
                  rightMargin: view.controller.editorInset; bottomMargin: view.controller.editorInset + view.controller.keyboardHeight }
        visible: view.controller.editingDescription
        radius: PNPTheme.smallCornerRadius
        color: PNPTheme.fieldBackground
        border { width: PNPTheme.hairline; color: PNPTheme.editorBorder }
        ScrollView {
            anchors { fill: parent; margins: PNPTheme.hairline }
            clip: true
            TextArea {
                id: editor
                objectName: "descriptionText"
                wrapMode: TextEdit.Wrap
                textFormat: TextEdit.PlainText
                font.pixelSize: PNPTheme.bodySize
                color: PNPTheme.text
                background: null
                Component.onCompleted: text = view.controller.editorText
                onTextChanged: view.controller.editorTextEdited(text)
            }
        }
    }
}
