pragma ComponentBehavior: Bound

import QtQuick
import Pinloom.Screens as Screens

// The layer over the board's column area where drags happen: a long press picks up the card or list under
// the finger, the finger's moves, release and cancel go to the board's drag controller, and the pictures of
// the carried items (a lifted tile, a column, a member's picture) follow the frames it gives them. The
// handlers only watch the points, so the board and its columns under the layer still get them.
Item {
    id: layer

    required property Screens.PNPBoardViewController screen
    readonly property Screens.PNPBoardDragController drags: screen.drags

    function reportGeometry() {
        layer.drags.layerOrigin = layer.mapToItem(null, 0, 0)
        layer.drags.layerSize = Qt.size(layer.width, layer.height)
    }
    onWidthChanged: reportGeometry()
    onHeightChanged: reportGeometry()
    Component.onCompleted: reportGeometry()

    TapHandler {
        longPressThreshold: layer.drags.longPressSeconds
        onLongPressed: {
            layer.reportGeometry()
            layer.drags.pressAndHold(point.id, point.scenePosition)
        }
    }
    PointHandler {
        id: finger
        property int lastId: -1
        property point lastScenePosition
        onPointChanged: {
            if (!active)
                return
            lastId = point.id
            lastScenePosition = point.scenePosition
            layer.drags.move(point.id, point.scenePosition)
        }
        onActiveChanged: if (!active && lastId >= 0) layer.drags.release(lastId, lastScenePosition)
        onGrabChanged: (transition, point) => {
            if (transition === PointerDevice.CancelGrabPassive || transition === PointerDevice.CancelGrabExclusive)
                layer.drags.cancel(point.id)
        }
    }

    Repeater {
        // qmllint disable type
        model: layer.drags.snapshots
        // qmllint enable type
        delegate: Item {
            id: snapshot
            required property Screens.PNPDragSnapshot modelData
            x: modelData.frame.x
            y: modelData.frame.y
            width: modelData.frame.width
            height: modelData.frame.height
            opacity: modelData.opacity
            rotation: modelData.rotation
            Behavior on x { enabled: snapshot.modelData.animationMs > 0; NumberAnimation { duration: snapshot.modelData.animationMs } }
            Behavior on y { enabled: snapshot.modelData.animationMs > 0; NumberAnimation { duration: snapshot.modelData.animationMs } }
            Behavior on rotation { NumberAnimation { duration: PNPTheme.liftAnimationMs } }
            Behavior on opacity { enabled: snapshot.modelData.animationMs > 0; NumberAnimation { duration: snapshot.modelData.animationMs } }

            // The shadow the lifted item casts.
            Rectangle {
                x: 1 + snapshot.modelData.shadowOffset
                y: 1 + snapshot.modelData.shadowOffset
                width: parent.width - 2
                height: parent.height - 2
                radius: snapshot.modelData.shadowRadius
                color: PNPTheme.dragShadow
                opacity: snapshot.modelData.shadowOpacity
                Behavior on opacity { NumberAnimation { duration: PNPTheme.liftAnimationMs } }
            }
            Screens.PNPCardTileItem {
                visible: snapshot.modelData.kind === Screens.PNPDragSnapshot.Card
                x: 1
                y: 1
                tile: snapshot.modelData.tile
                rowHeight: snapshot.height - 2
            }
            PNPMemberImageView {
                visible: snapshot.modelData.kind === Screens.PNPDragSnapshot.Member
                x: 1
                y: 1
                width: snapshot.width - 2
                height: snapshot.height - 2
                picture: snapshot.modelData.picture
            }
            Loader {
                active: snapshot.modelData.kind === Screens.PNPDragSnapshot.List
                x: 1
                y: 1
                width: snapshot.width - 2
                height: snapshot.height - 2
                // By file, as the board's own columns: a component written here would be bound to this file.
                Component.onCompleted: if (active) setSource("PNPListColumn.qml", { column: snapshot.modelData.listView })
            }
        }
    }
}
