pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Pinloom.Screens as Screens

// The board: a header with its name and buttons, the columns side by side on the board's background,
// scrolling sideways, the sidebar at the right edge, and over them the panel of a board that cannot be
// shown. A layout may place the column area itself (frame, scale), move the header away, and darken the
// board under the sidebar.
Rectangle {
    id: view

    required property Screens.PNPBoardViewController controller
    readonly property Screens.PNPBoardViewController screen: controller

    // Where the layout puts the column area (before scaling), when it places it.
    property bool placesColumnArea: false
    property rect columnAreaFrame
    property real columnAreaScale: 1
    property bool columnAreaAnimated: false
    // Where the column area takes touches beyond its own frame, in this view (none: only its own frame).
    property rect columnAreaHitFrame
    property real headerY: 0
    property real coverOpacity: 0
    // Each column in the overview is a control that zooms in on the place touched.
    property bool zoomInControlsShown: false
    signal coverTapped()
    signal zoomInControlTapped(Screens.PNPListView listView, real y)
    // The member stopped scrolling the board at that offset.
    signal scrollingEnded(real x)

    // A card, list or member is carried over the board: the board and its columns stop scrolling.
    readonly property bool carrying: screen.drags.draggingCardsOrLists || screen.drags.draggingMembers
    readonly property rect areaFrame: placesColumnArea ? columnAreaFrame
        : Qt.rect(0, header.y + header.height, width, height - header.y - header.height)

    color: PNPTheme.boardBackground
    clip: true

    // Beside a column area narrower than the screen, a drag scrolls the area (settling on a page when it
    // pages) and a tap is one on the board's background. The area itself, above, takes its own touches.
    Item {
        objectName: "columnAreaHitFrame"
        x: view.columnAreaHitFrame.x
        y: view.columnAreaHitFrame.y
        width: view.columnAreaHitFrame.width
        height: view.columnAreaHitFrame.height
        visible: view.screen.viewable && width > 0
        DragHandler {
            property real startX: 0
            target: null
            yAxis.enabled: false
            enabled: columnArea.interactive
            onActiveChanged: {
                if (active) {
                    columnArea.cancelFlick()
                    startX = columnArea.contentX
                } else {
                    view.scrollingEnded(columnArea.contentX)
                }
            }
            onTranslationChanged: if (active)
                columnArea.contentX = Math.max(0, Math.min(startX - translation.x / view.columnAreaScale,
                    columnArea.contentWidth - columnArea.width))
        }
        TapHandler {
            onTapped: eventPoint => view.screen.didTapBackground(
                columnArea.contentItem.mapFromItem(parent, eventPoint.position).x)
        }
    }

    Flickable {
        id: columnArea
        x: view.areaFrame.x
        y: view.areaFrame.y
        width: view.areaFrame.width / view.columnAreaScale
        height: view.areaFrame.height / view.columnAreaScale
        scale: view.columnAreaScale
        transformOrigin: Item.TopLeft
        Behavior on scale { enabled: view.columnAreaAnimated; NumberAnimation { duration: PNPTheme.scrollAnimationMs } }
        Behavior on x { enabled: view.columnAreaAnimated; NumberAnimation { duration: PNPTheme.scrollAnimationMs } }
        visible: view.screen.viewable
        contentWidth: view.screen.contentWidth
        contentHeight: height
        flickableDirection: Flickable.HorizontalFlick
        // A narrower area than the screen shows the neighbouring columns at its sides.
        clip: !view.placesColumnArea
        onMovementEnded: view.scrollingEnded(contentX)
        // A carried item moves with the finger; the board scrolls by itself meanwhile.
        interactive: !view.carrying
        onContentXChanged: view.screen.drags.boardOffsetX = contentX
        Connections {
            target: view.screen.drags
            function onBoardOffsetXChanged() {
                if (columnArea.contentX !== view.screen.drags.boardOffsetX)
                    columnArea.contentX = view.screen.drags.boardOffsetX
            }
        }
        // The last column can scroll out from under the sidebar.
        rightMargin: view.screen.sidebar.revealedAmount

        TapHandler {
            id: backgroundTaps
            // Taps on the background itself, not on a column. The point is in the handler's parent's
            // coordinates (the Flickable puts its children in its content item).
            onTapped: eventPoint => {
                const at = columnArea.contentItem.mapFromItem(backgroundTaps.parent, eventPoint.position)
                const hit = columnArea.contentItem.childAt(at.x, at.y)
                // The add-list slot (its button or form) is not background either.
                if (!hit || !["listColumn", "addListButton", "addListView"].includes(hit.objectName))
                    view.screen.didTapBackground(at.x)
            }
        }

        NumberAnimation { id: scrollAnimation; target: columnArea; property: "contentX"; easing.type: Easing.OutQuad }
        Binding {
            target: view.screen
            property: "visibleHeight"
            value: columnArea.height
        }
        Binding {
            target: view.screen
            property: "visibleWidth"
            value: columnArea.width
        }
        Binding {
            target: view.screen
            property: "columnAreaOffset"
            value: columnArea.contentX
        }
        Connections {
            target: view.screen
            function onScrollRequested(x: real, animated: bool) {
                scrollAnimation.stop()
                scrollAnimation.to = Math.max(0, Math.min(x, columnArea.contentWidth - columnArea.width))
                scrollAnimation.duration = animated ? PNPTheme.scrollAnimationMs : 0
                scrollAnimation.start()
            }
        }
        // On the zoomed-out phone each column is a control that zooms in on the place touched, under the
        // column itself.
        Repeater {
            // qmllint disable type
            model: view.zoomInControlsShown && view.screen.columns ? view.screen.columns.listViews : []
            // qmllint enable type
            delegate: MouseArea {
                id: zoomInControl
                objectName: "zoomInControl"
                required property Screens.PNPListView modelData
                x: modelData.frame.x
                y: modelData.frame.y + modelData.nameLabelHeight
                width: modelData.width
                height: Math.max(0, modelData.frame.height - modelData.nameLabelHeight - modelData.bottomAreaHeight)
                onClicked: mouse => view.zoomInControlTapped(zoomInControl.modelData,
                                                             mouse.y + zoomInControl.modelData.contentOffsetY)
            }
        }
        Repeater {
            // The linter of Qt 6.4 does not know a list of objects as a property type.
            // qmllint disable type
            model: view.screen.columns ? view.screen.columns.listViews : []
            // qmllint enable type
            // A column is made when the board says it comes near the shown part; a slot far from it is a
            // bare loader.
            delegate: Loader {
                id: slot
                objectName: "listColumn"
                required property Screens.PNPListView modelData
                x: modelData.frame.x
                y: modelData.frame.y
                width: modelData.width
                height: modelData.frame.height
                active: modelData.shown
                // By file: a component written here would be bound to this file's context.
                Component.onCompleted: setSource("PNPListColumn.qml", { column: slot.modelData })
                onLoaded: (slot.item as PNPListColumn).rowsInteractive = Qt.binding(() => !view.carrying)
            }
        }
        // The column or card the arrow keys focus.
        Rectangle {
            objectName: "keyboardFocus"
            visible: view.screen.keyboardFocusFrame.width > 0
            x: view.screen.keyboardFocusFrame.x - border.width
            y: view.screen.keyboardFocusFrame.y - border.width
            width: view.screen.keyboardFocusFrame.width + 2 * border.width
            height: view.screen.keyboardFocusFrame.height + 2 * border.width
            z: 1
            color: "transparent"
            radius: PNPTheme.smallCornerRadius
            border.width: PNPTheme.keyboardFocusWidth
            border.color: PNPTheme.keyboardFocus
        }
        // The wheel with Shift scrolls the board sideways.
        WheelHandler {
            acceptedModifiers: Qt.ShiftModifier
            onWheel: event => view.screen.didScrollWheelSideways(
                (event.angleDelta.y !== 0 ? event.angleDelta.y : event.angleDelta.x) / 8)
        }
        Rectangle {
            objectName: "addListButton"
            visible: view.screen.canAddLists
            x: view.screen.addListFrame.x
            y: view.screen.addListFrame.y
            width: view.screen.addListFrame.width
            height: view.screen.addListFrame.height
            radius: PNPTheme.smallCornerRadius
            color: PNPTheme.addListBackground
            Label {
                anchors { left: parent.left; leftMargin: PNPTheme.spacingMedium; verticalCenter: parent.verticalCenter }
                text: view.screen.addListButtonTitle
                color: PNPTheme.labelText
                font.pixelSize: PNPTheme.bodySize
            }
            TapHandler { onTapped: view.screen.createList() }
        }
        PNPAddListView {
            objectName: "addListView"
            form: view.screen.addListView
            x: view.screen.addListFrame.x
            y: view.screen.addListFrame.y
            width: view.screen.addListFrame.width
        }
    }

    // Darkens the board as the sidebar comes out; a tap on it hides the sidebar.
    Rectangle {
        objectName: "sidebarCover"
        anchors.fill: parent
        color: PNPTheme.sidebarCover
        opacity: view.coverOpacity
        visible: opacity >= 0.01
        MouseArea {
            anchors.fill: parent
            onClicked: view.coverTapped()
        }
    }

    PNPBoardSidebar {
        anchors { top: header.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
        screen: view.screen
    }

    PNPBoardDragLayer {
        x: columnArea.x
        y: columnArea.y
        width: columnArea.width
        height: columnArea.height
        scale: columnArea.scale
        transformOrigin: Item.TopLeft
        visible: view.screen.viewable
        screen: view.screen
        Binding {
            target: view.screen.drags
            property: "layerScale"
            value: columnArea.scale
        }
    }

    // Desktop keys while the board shows; a text field with the keyboard keeps its own keys.
    Shortcut {
        sequence: "Left"
        enabled: view.visible
        onActivated: view.screen.didPressArrowKey(-1, 0)
    }
    Shortcut {
        sequence: "Right"
        enabled: view.visible
        onActivated: view.screen.didPressArrowKey(1, 0)
    }
    Shortcut {
        sequence: "Up"
        enabled: view.visible
        onActivated: view.screen.didPressArrowKey(0, -1)
    }
    Shortcut {
        sequence: "Down"
        enabled: view.visible
        onActivated: view.screen.didPressArrowKey(0, 1)
    }
    Shortcut {
        sequences: ["Return", "Enter"]
        enabled: view.visible
        onActivated: view.screen.didPressEnter()
    }

    PNPBoardHeader {
        id: header
        y: view.headerY
        Behavior on y { NumberAnimation { duration: PNPTheme.scrollAnimationMs } }
        width: parent.width
        screen: view.screen
    }

    // The panel of a board that cannot be shown, made only then. By file: a component written here would be
    // bound to this file's context.
    Loader {
        anchors.centerIn: columnArea
        width: Math.min(view.width - 2 * PNPTheme.screenMargin, PNPTheme.formMaxWidth)
        active: !view.screen.viewable
        Component.onCompleted: setSource("PNPBoardPanel.qml", { screen: view.screen })
    }
}
