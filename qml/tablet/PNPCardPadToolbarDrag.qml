import QtQuick
import Pinloom.Screens as Screens

// Dragging the tablet card's toolbar up and down: the movement and the release velocity go to the card
// screen, which moves the header and the toolbar and docks them.
DragHandler {
    id: drag

    required property Screens.PNPCardPadViewController controller

    target: null
    xAxis.enabled: false
    yAxis.enabled: true
    onActiveChanged: {
        if (active)
            drag.controller.toolbarPanBegan()
        else
            drag.controller.toolbarPanEnded(drag.centroid.velocity.y)
    }
    onTranslationChanged: {
        if (active)
            drag.controller.toolbarPanMoved(drag.translation.y)
    }
}
