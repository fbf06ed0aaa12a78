import QtQuick
import QtQuick.Controls
import Pinloom.Screens as Screens

// The boards menu: a search field and the sections of boards (recent, personal, each organization).
Rectangle {
    id: view

    required property Screens.PNPBoardsMenuViewController controller

    implicitWidth: 320
    color: "white"

    TextField {
        id: search
        objectName: "boardsMenuSearch"
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 8 }
        placeholderText: "Search boards"
        focus: true
        text: view.controller.searchText
        onTextEdited: view.controller.searchText = text
    }
    ListView {
        anchors { left: parent.left; right: parent.right; top: search.bottom; bottom: parent.bottom; topMargin: 8 }
        clip: true
        model: view.controller.rows
        delegate: Rectangle {
            id: row
            required property int index
            required property string kind
            required property string title
            required property var subtitle
            width: ListView.view.width
            height: kind === "header" ? 24 : (subtitle ? 52 : 44)
            color: kind === "header" ? PNPTheme.groupedBackground : (tap.pressed ? "#d9d9d9" : "white")
            Column {
                anchors { left: parent.left; leftMargin: 12; right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
                Label {
                    width: parent.width
                    elide: Text.ElideRight
                    text: row.kind === "header" ? row.title.toUpperCase() : row.title
                    color: row.kind === "header" ? PNPTheme.secondaryText : PNPTheme.text
                    font.pixelSize: row.kind === "header" ? PNPTheme.smallSize : PNPTheme.bodySize
                    font.bold: row.kind === "header"
                }
                Label {
                    visible: row.kind === "board" && !!row.subtitle
                    width: parent.width
                    elide: Text.ElideRight
                    text: row.subtitle || ""
                    color: PNPTheme.secondaryText
                    font.pixelSize: PNPTheme.smallSize
                }
            }
            MouseArea { id: tap; anchors.fill: parent; enabled: row.kind === "board"; onClicked: view.controller.selectRow(row.index) }
        }
    }
}
