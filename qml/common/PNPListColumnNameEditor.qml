import QtQuick
import QtQuick.Controls
import Pinloom.Screens as Screens

// The editor of a column's list name: it takes the keyboard with the name selected; Return or losing the
// keyboard ends editing.
TextArea {
    id: editor

    required property Screens.PNPListView column

    text: column.listNameEditorText
    wrapMode: TextEdit.Wrap
    font.pixelSize: PNPTheme.bodySize
    font.bold: true
    onTextChanged: column.listNameEditorText = text
    onActiveFocusChanged: if (!activeFocus && visible) column.setEditorWithKeyboard(Screens.PNPListView.None)
    Keys.onReturnPressed: column.setEditorWithKeyboard(Screens.PNPListView.None)
    Component.onCompleted: {
        forceActiveFocus()
        selectAll()
    }
}
