import QtQuick
import Pinloom.Screens as Screens

// One screen: its controller's view, and the failure banner over it.
Item {
    id: screenView

    required property Screens.PNPViewController controller

    clip: true

    Loader {
        id: loader
        anchors.fill: parent
    }

    PNPErrorView {
        width: parent.width
        controller: screenView.controller
    }

    function reportTopInWindow() {
        controller.viewTopInWindow = mapToItem(null, 0, 0).y
    }

    Component.onCompleted: {
        controller.setShownView(screenView)
        if (String(controller.viewUrl) !== "")
            loader.setSource(controller.viewUrl, { controller: controller })
        reportTopInWindow()
    }
    onYChanged: reportTopInWindow()
}
