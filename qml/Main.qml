import QtQuick
import QtQuick.Controls

// The application window, sized for the device profile; the window view shows the screens.
ApplicationWindow {
    id: window

    width: shell.device.windowWidth
    height: shell.device.windowHeight
    visible: true
    title: "Pinloom"
    color: "white"

    PNPWindowView {
        anchors.fill: parent
        presenter: shell.presenter
        alerts: shell.alerts
        device: shell.device
    }
}
