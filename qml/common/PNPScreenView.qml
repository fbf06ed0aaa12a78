import QtQuick

// One screen: its controller's view, and the failure banner over it.
Item {
    id: screenView

    property QtObject controller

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
        if (controller)
            controller.viewTopInWindow = mapToItem(null, 0, 0).y
    }

    Component.onCompleted: {
        if (controller && controller.viewUrl.toString() !== "")
            loader.setSource(controller.viewUrl, { controller: controller })
        reportTopInWindow()
    }
    onYChanged: reportTopInWindow()
}
