pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Pinloom.Screens as Screens

// The boards menu: a search field and the sections of boards (recent, personal, each organization).
Rectangle {
    id: view

    required property Screens.PNPBoardsMenuViewController controller

    color: PNPTheme.background

    TextField {
        id: search
        objectName: "boardsMenuSearch"
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: PNPTheme.spacing }
        placeholderText: "Search boards"
        focus: true
        text: view.controller.searchText
        onTextEdited: view.controller.searchText = text
    }
    ListView {
        anchors { left: parent.left; right: parent.right; top: search.bottom; bottom: parent.bottom; topMargin: PNPTheme.spacing }
        clip: true
        model: view.controller.rows
        delegate: Rectangle {
            id: row
            required property int index
            required property int kind
            required property string title
            required property string subtitle
            required property real rowHeight
            readonly property bool isHeader: kind === Screens.PNPBoardRowsModel.HeaderRow
            width: ListView.view.width
            height: rowHeight
            color: isHeader ? PNPTheme.groupedBackground : (tap.pressed ? PNPTheme.pressedCell : PNPTheme.cell)
            Column {
                anchors { left: parent.left; leftMargin: PNPTheme.spacingMedium; right: parent.right; rightMargin: PNPTheme.spacingMedium; verticalCenter: parent.verticalCenter }
                Label {
                    width: parent.width
                    elide: Text.ElideRight
                    text: row.isHeader ? row.title.toUpperCase() : row.title
                    color: row.isHeader ? PNPTheme.secondaryText : PNPTheme.text
                    font.pixelSize: row.isHeader ? PNPTheme.smallSize : PNPTheme.bodySize
                    font.bold: row.isHeader
                }
                Label {
                    visible: row.subtitle !== ""
                    width: parent.width
                    elide: Text.ElideRight
                    text: row.subtitle
                    color: PNPTheme.secondaryText
                    font.pixelSize: PNPTheme.smallSize
                }
            }
            MouseArea { id: tap; anchors.fill: parent; enabled: !row.isHeader; onClicked: view.controller.selectRow(row.index) }
        }
    }
}
