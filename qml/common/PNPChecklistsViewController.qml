pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Pinloom.Screens as Screens

// The checklists of a card as one stack: per checklist its header (name, percentage, progress bar, menu),
// its items (box, name, menu) and its add-item field, then the add-checklist button. The rows sit where
// the controller places them; a long press on an item lifts it for dragging.
Rectangle {
    id: view

    required property Screens.PNPChecklistsViewController controller

    color: PNPTheme.groupedBackground

    Item { id: sink }
    Connections {
        target: view.controller
        function onEndEditingRequested() { sink.forceActiveFocus() }
        function onContentOffsetChanged() {
            if (Math.abs(list.contentY - view.controller.contentOffset) > 0.5)
                list.contentY = view.controller.contentOffset
        }
    }

    Flickable {
        id: list
        objectName: "checklistsList"
        anchors.fill: parent
        clip: true
        contentWidth: width
        contentHeight: view.controller.contentHeight
        bottomMargin: view.controller.bottomInset
        interactive: !view.controller.dragging
        function report() { view.controller.setViewport(contentY, height, topMargin) }
        onWidthChanged: view.controller.setViewWidth(width)
        onHeightChanged: report()
        onContentYChanged: report()
        Component.onCompleted: { view.controller.setViewWidth(width); report() }

        TapHandler { onTapped: view.controller.backgroundTapped() }

        Label {
            objectName: "noChecklists"
            visible: view.controller.noChecklistsShown
            width: list.width
            height: view.controller.addChecklistButtonY
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            text: view.controller.noChecklistsText
            color: PNPTheme.secondaryText
            font.pixelSize: PNPTheme.bodySize
        }

        Repeater {
            model: view.controller.headerRows
            delegate: Item {
                id: row
                required property Screens.PNPChecklistHeaderView header
                x: row.header.frame.x
                y: row.header.frame.y
                width: row.header.frame.width
                height: row.header.frame.height
                Behavior on y {
                    enabled: view.controller.layoutAnimated
                    NumberAnimation { duration: 250; easing.type: Easing.InOutQuad }
                }
                TextField {
                    id: checklistName
                    objectName: "checklistName"
                    x: view.controller.headerInset
                    width: parent.width - x - menu.width
                    height: view.controller.headerNameHeight
                    enabled: !row.header.readOnly
                    text: row.header.name
                    font.pixelSize: PNPTheme.titleSize
                    font.bold: true
                    color: PNPTheme.text
                    background: null
                    onActiveFocusChanged: {
                        if (activeFocus)
                            view.controller.checklistNameEditingBegan(row.header)
                        else
                            view.controller.checklistNameEditingEnded(row.header, text)
                    }
                    onAccepted: sink.forceActiveFocus()
                }
                ToolButton {
                    id: menu
                    objectName: "checklistMenuButton"
                    anchors.right: parent.right
                    width: PNPTheme.controlHeight
                    height: PNPTheme.controlHeight
                    visible: !row.header.readOnly
                    text: view.controller.menuGlyph
                    font.family: view.controller.iconFont
                    font.pixelSize: PNPTheme.iconSize
                    onClicked: {
                        const anchor = mapToItem(null, 0, 0)
                        view.controller.checklistMenuButtonTapped(row.header, Qt.rect(anchor.x, anchor.y, width, height))
                    }
                }
                Label {
                    objectName: "completionPercent"
                    x: view.controller.headerInset
                    y: row.header.progressContainerFrame.y - (height - row.header.progressContainerFrame.height) / 2
                    text: row.header.completionPercentText
                    color: PNPTheme.secondaryText
                    font.pixelSize: PNPTheme.footnoteSize
                }
                Rectangle {
                    objectName: "progressContainer"
                    x: row.header.progressContainerFrame.x
                    y: row.header.progressContainerFrame.y
                    width: row.header.progressContainerFrame.width
                    height: row.header.progressContainerFrame.height
                    radius: height / 2
                    color: PNPTheme.progressTrack
                    Rectangle {
                        width: row.header.progressWidth
                        height: parent.height
                        radius: parent.radius
                        color: PNPTheme.progressFill
                        Behavior on width {
                            enabled: row.header.progressAnimated
                            NumberAnimation { duration: 250 }
                        }
                    }
                }
            }
        }

        Repeater {
            model: view.controller.itemRows
            delegate: Rectangle {
                id: itemRow
                required property Screens.PNPCheckItemView item
                x: itemRow.item.frame.x
                y: itemRow.item.frame.y
                width: itemRow.item.frame.width
                height: itemRow.item.frame.height
                z: itemRow.item.dragging ? 1 : 0
                Behavior on y {
                    enabled: view.controller.layoutAnimated && !itemRow.item.dragging
                    NumberAnimation { duration: 250; easing.type: Easing.InOutQuad }
                }
                color: itemRow.item.dragging ? Qt.rgba(view.color.r, view.color.g, view.color.b, 0.8) : PNPTheme.cell
                border { width: PNPTheme.hairline; color: PNPTheme.separator }
                ToolButton {
                    objectName: "checkButton"
                    width: view.controller.checkboxWidth
                    height: view.controller.itemButtonHeight
                    enabled: !itemRow.item.readOnly
                    text: itemRow.item.checkboxGlyph
                    font.family: view.controller.iconFont
                    font.pixelSize: PNPTheme.iconSize
                    palette.buttonText: itemRow.item.checked ? PNPTheme.progressFill : PNPTheme.secondaryText
                    onClicked: view.controller.didTapCheckButton(itemRow.item)
                }
                Rectangle {
                    anchors { fill: itemName; margins: -PNPTheme.spacingTiny }
                    visible: itemRow.item.editingName
                    color: PNPTheme.fieldBackground
                    border { width: PNPTheme.hairline; color: PNPTheme.editorBorder }
                    radius: PNPTheme.smallCornerRadius
                }
                TextArea {
                    id: itemName
                    objectName: "checkItemName"
                    x: view.controller.checkboxWidth
                    width: parent.width - x - view.controller.itemMenuWidth
                    anchors.verticalCenter: parent.verticalCenter
                    // No inset of the style's own: the name takes the width its row was measured with.
                    padding: 0
                    leftPadding: 0
                    rightPadding: 0
                    wrapMode: TextEdit.Wrap
                    textFormat: TextEdit.PlainText
                    readOnly: itemRow.item.readOnly
                    text: itemRow.item.name
                    font.pixelSize: view.controller.itemNameFontSize
                    font.italic: itemRow.item.nameItalic
                    color: itemRow.item.nameItalic ? PNPTheme.secondaryText : PNPTheme.text
                    background: null
                    onActiveFocusChanged: {
                        if (activeFocus)
                            view.controller.checkItemNameEditingBegan(itemRow.item)
                        else
                            view.controller.checkItemNameEditingEnded(itemRow.item)
                    }
                    onTextChanged: if (activeFocus) view.controller.checkItemNameChanged(itemRow.item, text)
                }
                // Taps start editing the name; a long press lifts the itemRow.
                MouseArea {
                    id: press
                    property bool dragging: false
                    anchors { fill: itemName }
                    enabled: !itemName.activeFocus
                    pressAndHoldInterval: view.controller.longPressMs
                    preventStealing: dragging
                    onClicked: if (!itemRow.item.readOnly) itemName.forceActiveFocus()
                    onPressAndHold: mouse => {
                        const point = mapToItem(row, mouse.x, mouse.y)
                        dragging = view.controller.beginDrag(itemRow.item, Qt.point(point.x, point.y), false)
                    }
                    onPositionChanged: mouse => {
                        if (dragging) {
                            const point = mapToItem(list.contentItem, mouse.x, mouse.y)
                            view.controller.moveDrag(Qt.point(point.x, point.y))
                        }
                    }
                    onReleased: if (dragging) { dragging = false; view.controller.endDrag() }
                    onCanceled: if (dragging) { dragging = false; view.controller.cancelDrag() }
                }
                ToolButton {
                    objectName: "checkItemMenuButton"
                    anchors.right: parent.right
                    width: view.controller.itemMenuWidth
                    height: view.controller.itemButtonHeight
                    visible: !itemRow.item.readOnly
                    text: view.controller.menuGlyph
                    font.family: view.controller.iconFont
                    font.pixelSize: PNPTheme.iconSize
                    onClicked: {
                        const anchor = mapToItem(null, 0, 0)
                        view.controller.checkItemMenuButtonTapped(itemRow.item, Qt.rect(anchor.x, anchor.y, width, height))
                    }
                }
            }
        }

        Repeater {
            model: view.controller.addItemRows
            delegate: Item {
                id: addItemRow
                required property Screens.PNPAddCheckItemView addRow
                x: addItemRow.addRow.frame.x
                y: addItemRow.addRow.frame.y
                width: addItemRow.addRow.frame.width
                height: addItemRow.addRow.frame.height
                Behavior on y {
                    enabled: view.controller.layoutAnimated
                    NumberAnimation { duration: 250; easing.type: Easing.InOutQuad }
                }
                Connections {
                    target: addItemRow.addRow
                    function onClearRequested() { addField.text = "" }
                }
                Connections {
                    target: view.controller
                    function onAddItemFocusRequested(addView) {
                        if (addView === addItemRow.addRow)
                            addField.forceActiveFocus()
                    }
                }
                TextField {
                    id: addField
                    objectName: "addCheckItemField"
                    x: view.controller.checkboxWidth
                    width: parent.width - x - PNPTheme.spacingMedium
                    anchors.verticalCenter: parent.verticalCenter
                    visible: !addItemRow.addRow.readOnly
                    placeholderText: addItemRow.addRow.placeholder
                    font.pixelSize: PNPTheme.bodySize
                    onActiveFocusChanged: {
                        if (activeFocus)
                            view.controller.addItemEditingBegan(addItemRow.addRow)
                        else
                            view.controller.addItemEditingEnded(addItemRow.addRow)
                    }
                    Keys.onReturnPressed: view.controller.addItemReturnPressed(addItemRow.addRow, text)
                    Keys.onEnterPressed: view.controller.addItemReturnPressed(addItemRow.addRow, text)
                }
            }
        }

        Button {
            objectName: "addChecklistButton"
            x: PNPTheme.screenMargin
            y: view.controller.addChecklistButtonY + (view.controller.checklistButtonAreaHeight - height) / 2
            width: list.width - 2 * PNPTheme.screenMargin
            height: view.controller.checklistButtonHeight
            visible: view.controller.addChecklistButtonEnabled
            text: view.controller.addChecklistButtonTitle
            font.pixelSize: PNPTheme.bodySize
            onClicked: view.controller.addChecklist()
        }
    }
}
