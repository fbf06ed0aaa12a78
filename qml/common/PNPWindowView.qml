import QtQuick
import QtQuick.Controls
import Pinloom.Screens as Screens

// The window's screens: the root container, the containers presented over it (full screen, sheet or
// popover), then the alert and the action sheet on top. What shows is the screen presenter's state.
Item {
    id: windowView

    required property Screens.PNPWindowPresenter presenter
    required property Screens.PNPAlertQueue alerts
    required property Screens.PNPDeviceProfile device

    PNPNavigationView {
        anchors.fill: parent
        container: windowView.presenter.rootNavigationController
    }

    // One view per presentation: views below a new presentation keep their state.
    Repeater {
        model: windowView.presenter.presentationRows
        delegate: PNPPresentationView {
            anchors.fill: parent
        }
    }

    // Escape closes the top screen shown over others (a text field with the keyboard keeps the key).
    Shortcut {
        sequence: "Escape"
        onActivated: windowView.presenter.didPressEscape()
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
