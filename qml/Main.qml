import QtQuick
import QtQuick.Controls
import Pinloom.Screens as Screens

// The application window, sized for the device profile; the window view shows the screens.
ApplicationWindow {
    id: window

    required property Screens.PNPWindowPresenter presenter
    required property Screens.PNPAlertQueue alerts
    required property Screens.PNPDeviceProfile device

    width: device.windowWidth
    height: device.windowHeight
    visible: true
    title: "Pinloom"
    color: PNPTheme.windowBackground

    PNPWindowView {
        anchors.fill: parent
        presenter: window.presenter
        alerts: window.alerts
        device: window.device
    }
}
