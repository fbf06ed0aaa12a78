import QtQuick
import QtQuick.Controls
import Pinloom.Screens as Screens

// The bottom of a column while a card is added: the editor of the new card's name, which takes the
// keyboard, and the Add and Cancel buttons below it.
Item {
    id: area

    required property Screens.PNPListView column

    function takeKeyboard() {
        if (area.column.editorWithKeyboard === Screens.PNPListView.AddCard)
            addCardEditor.forceActiveFocus()
    }
    Component.onCompleted: takeKeyboard()
    Connections {
        target: area.column
        function onEditorWithKeyboardChanged() { area.takeKeyboard() }
    }

    TextArea {
        id: addCardEditor
        objectName: "addCardEditor"
        visible: area.column.addCardEditorHeight > 0
        x: PNPTheme.spacingSmall
        width: parent.width - 2 * PNPTheme.spacingSmall
        height: area.column.addCardEditorHeight
        text: area.column.addCardText
        wrapMode: TextEdit.Wrap
        font.pixelSize: PNPTheme.bodySize
        background: Rectangle { radius: PNPTheme.cardCornerRadius; color: PNPTheme.cardBackground; border.color: PNPTheme.cardNormalBorder }
        onTextChanged: area.column.addCardText = text
        onActiveFocusChanged: if (!activeFocus && area.column.editorWithKeyboard === Screens.PNPListView.AddCard)
                                  area.column.setEditorWithKeyboard(Screens.PNPListView.None)
        Keys.onReturnPressed: area.column.addButtonPressed()
    }
    Row {
        visible: area.column.editingControlsShown
        y: area.column.addCardEditorHeight + PNPTheme.spacingXSmall
        x: PNPTheme.spacingSmall
        height: area.column.editingControlsHeight
        spacing: PNPTheme.spacing
        Button { text: "Add"; highlighted: true; onClicked: area.column.addButtonPressed() }
        Button { text: "Cancel"; flat: true; onClicked: area.column.cancelAddingCard() }
    }
}
