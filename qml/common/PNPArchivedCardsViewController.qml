pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Pinloom.Screens as Screens

// The archived cards: the search field, then the cards' tiles in the archive's columns, all scrolling
// together; the "no cards" label when none shows, and the loading veil while they load.
Rectangle {
    id: view

    required property Screens.PNPArchivedCardsViewController controller
    readonly property Screens.PNPColumnTableView table: controller.columnTableView

    color: PNPTheme.groupedBackground

    Rectangle {
        id: searchView
        width: parent.width
        height: PNPTheme.barHeight
        color: PNPTheme.barBackground
        TextField {
            id: searchTextField
            objectName: "searchTextField"
            anchors { fill: parent; margins: PNPTheme.scopeInset }
            leftPadding: view.controller.searchTextInset
            rightPadding: view.controller.searchTextInset
            placeholderText: view.controller.searchPlaceholderText
            text: view.controller.searchText
            onTextEdited: view.controller.searchText = text
            onActiveFocusChanged: view.controller.searchFieldHasKeyboard = activeFocus
            onAccepted: view.controller.searchFieldHasKeyboard = false
        }
        Connections {
            target: view.controller
            function onSearchFieldHasKeyboardChanged() {
                if (!view.controller.searchFieldHasKeyboard && searchTextField.activeFocus)
                    view.forceActiveFocus()
            }
        }
    }
    Rectangle {
        // The shadow under the search bar while cards show.
        anchors.top: searchView.bottom
        width: parent.width
        height: PNPTheme.shadowHeight
        color: PNPTheme.separator
        visible: view.controller.shadowShown
    }

    Flickable {
        id: columnTableView
        objectName: "columnTableView"
        anchors { top: searchView.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
        clip: true
        boundsBehavior: Flickable.DragAndOvershootBounds
        contentWidth: width
        contentHeight: view.table.contentHeight
        topMargin: view.table.topInset
        bottomMargin: view.table.bottomInset
        visible: !view.controller.noCardsLabelShown

        Binding {
            target: view.table
            property: "width"
            value: columnTableView.width
        }
        Connections {
            target: view.table
            function onScrollToTopRequested() { columnTableView.contentY = -columnTableView.topMargin }
        }
        Repeater {
            model: view.table.columns
            delegate: Item {
                id: column
                required property var modelData
                x: modelData.x
                width: view.table.columnWidth
                Repeater {
                    model: column.modelData.rows
                    delegate: Screens.PNPCardTileItem {
                        id: row
                        required property var modelData
                        y: modelData.y
                        width: view.table.columnWidth
                        rowHeight: modelData.height
                        tile: modelData.cell
                        TapHandler { onTapped: view.table.didSelectRowAtIndex(row.modelData.index) }
                    }
                }
            }
        }
    }

    Label {
        objectName: "noCardsLabel"
        anchors.centerIn: columnTableView
        visible: view.controller.noCardsLabelShown && !view.controller.loading
        text: view.controller.noCardsText
        font.pixelSize: PNPTheme.titleSize
        color: PNPTheme.secondaryText
    }

    Rectangle {
        // The loading view takes every touch while it shows.
        anchors.fill: parent
        visible: view.controller.loading
        color: PNPTheme.groupedBackground
        MouseArea { anchors.fill: parent }
        BusyIndicator { anchors.centerIn: parent; running: parent.visible }
    }
}
