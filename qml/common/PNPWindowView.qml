import QtQuick
import QtQuick.Controls

// The window's screens: the root container, the containers presented over it (full screen, sheet or
// popover), then the alert and the action sheet on top. What shows is the screen presenter's state.
Item {
    id: windowView

    required property QtObject presenter
    required property QtObject alerts
    required property QtObject device

    PNPNavigationView {
        anchors.fill: parent
        container: windowView.presenter.rootNavigationController
    }

    Item {
        id: presentationLayer
        anchors.fill: parent

        property var views: []

        // Keeps one view per presentation, so that views below a new presentation keep their state.
        function sync() {
            const wanted = windowView.presenter.presentations
            const kept = []
            for (const view of views) {
                if (wanted.indexOf(view.presentation) >= 0)
                    kept.push(view)
                else
                    view.destroy()
            }
            for (const presentation of wanted) {
                if (!kept.some(view => view.presentation === presentation))
                    kept.push(presentationComponent.createObject(presentationLayer, { presentation: presentation }))
            }
            views = kept
        }

        Connections {
            target: windowView.presenter
            function onPresentationsChanged() { presentationLayer.sync() }
        }
        Component.onCompleted: sync()
    }

    Component {
        id: presentationComponent
        PNPPresentationView {
            anchors.fill: parent
            device: windowView.device
        }
    }

    PNPAlertView {
        anchors.fill: parent
        alerts: windowView.alerts
    }

    PNPActionSheetView {
        anchors.fill: parent
        sheets: windowView.alerts
    }
}
