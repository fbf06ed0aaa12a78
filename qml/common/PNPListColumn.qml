import QtQuick
import QtQuick.Controls
import Pinloom.Screens as Screens

// A list column as its Screens.PNPListView says: the name (or its editor), the rows of card tiles, and at the
// bottom the button that starts adding a card or the add-card editor with Add and Cancel. The editors tell
// the column when they get or lose the keyboard.
Rectangle {
    id: view

    required property Screens.PNPListView column
    // Off while something is carried over the board.
    property bool rowsInteractive: true

    width: column.width
    radius: PNPTheme.smallCornerRadius
    color: PNPTheme.columnBackground
    clip: true

    Item {
        id: header
        width: parent.width
        height: view.column.nameLabelHeight

        Text {
            id: nameLabel
            visible: view.column.editorWithKeyboard !== Screens.PNPListView.ListName
            anchors { fill: parent; margins: view.column.nameInset; rightMargin: menuButton.visible ? PNPTheme.columnMenuButtonRoom : view.column.nameInset }
            verticalAlignment: Text.AlignVCenter
            text: view.column.name
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            elide: Text.ElideRight
            font.pixelSize: PNPTheme.bodySize
            font.bold: true
            color: PNPTheme.columnText
            TapHandler { onTapped: view.column.didTapListName() }
        }
        // The editors are made while they have the keyboard (the add-card one while a card is added), so
        // that a column shows without them.
        Loader {
            active: view.column.editorWithKeyboard === Screens.PNPListView.ListName
            anchors { fill: parent; margins: view.column.nameInset - PNPTheme.spacingXSmall }
            Component.onCompleted: setSource("PNPListColumnNameEditor.qml", { column: view.column })
        }
        ToolButton {
            id: menuButton
            visible: view.column.menuButtonShown && view.column.editorWithKeyboard !== Screens.PNPListView.ListName
            anchors { right: parent.right; top: parent.top; margins: PNPTheme.spacingXSmall }
            text: "\ue5d3" // more_horiz
            font.family: PNPTheme.iconFont
            font.pixelSize: PNPTheme.largeButtonTitleSize
            onClicked: view.column.didTapMenuButton(menuButton.mapToItem(null, 0, 0, menuButton.width, menuButton.height))
        }
    }

    ListView {
        id: rows
        objectName: "cardRows"
        y: header.height
        width: parent.width
        height: view.height - header.height - view.column.bottomAreaHeight
        clip: true
        interactive: view.rowsInteractive
        model: view.column.cards
        // The column keeps how far its rows are scrolled, so that a column reused after a reload shows
        // them where they were: the rows report their offset and go back to a restored one.
        property bool restoringOffset: true
        function restoreOffset() {
            restoringOffset = true
            contentY = originY + view.column.contentOffsetY
            restoringOffset = false
        }
        onContentYChanged: if (!restoringOffset) view.column.contentOffsetY = contentY - originY
        Component.onCompleted: restoreOffset()
        Connections {
            target: view.column
            function onContentOffsetYChanged() {
                if (rows.contentY - rows.originY !== view.column.contentOffsetY)
                    rows.restoreOffset()
            }
        }
        // A row is one drawn tile; a placeholder row (no tile) holds a dragged card's place and shows
        // nothing.
        delegate: Screens.PNPCardTileItem {
            required tile
            required rowHeight
        }
        // One handler for every row: the pressed tile is highlighted, a tap selects its row.
        TapHandler {
            id: rowTaps
            property var pressedTile: null
            function rowAt(position) {
                const inContent = rowTaps.parent.mapToItem(rows.contentItem, position.x, position.y)
                return rows.indexAt(inContent.x, inContent.y)
            }
            onPressedChanged: {
                if (pressedTile)
                    pressedTile.setHighlighted(false, true)
                const row = pressed ? rows.itemAtIndex(rowAt(point.position)) : null
                pressedTile = row ? row.tile : null
                if (pressedTile)
                    pressedTile.setHighlighted(true, false)
            }
            onTapped: (eventPoint) => view.column.didSelectRow(rowAt(eventPoint.position))
        }
        // The end is found by going there (twice: the first pass makes the last rows, whose heights the
        // second one goes by); an animated scroll then starts from where the rows were and glides there.
        NumberAnimation {
            id: scrollToBottom
            target: rows
            property: "contentY"
            easing.type: Easing.InOutQuad
            // Rows above may have been made meanwhile: the end is taken once more.
            onFinished: rows.positionViewAtEnd()
        }
        Connections {
            target: view.column
            function onScrollToBottomRequested(durationMs) {
                scrollToBottom.stop()
                const start = rows.contentY
                rows.positionViewAtEnd()
                rows.forceLayout()
                rows.positionViewAtEnd()
                if (durationMs <= 0)
                    return
                scrollToBottom.from = start
                scrollToBottom.to = rows.contentY
                scrollToBottom.duration = durationMs
                rows.contentY = start
                scrollToBottom.start()
            }
        }
    }

    Item {
        id: bottomArea
        y: view.height - height
        width: parent.width
        height: view.column.bottomAreaHeight

        Button {
            objectName: "beginAddingCardsButton"
            visible: view.column.beginAddingCardsButtonShown
            anchors { fill: parent; margins: PNPTheme.spacingXSmall }
            flat: true
            text: "Add a card…"
            onClicked: view.column.beginAddingCardButtonPressed()
        }
        Loader {
            active: view.column.editingControlsShown || view.column.editorWithKeyboard === Screens.PNPListView.AddCard
            anchors.fill: parent
            Component.onCompleted: setSource("PNPListColumnAddCardEditor.qml", { column: view.column })
        }
    }

    // Without an editor the column keeps the focus; an editor takes it itself.
    Connections {
        target: view.column
        function onEditorWithKeyboardChanged() {
            if (view.column.editorWithKeyboard === Screens.PNPListView.None)
                view.forceActiveFocus()
        }
    }
}
