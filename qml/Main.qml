import QtQuick
import QtQuick.Controls

// The application window; the root screen is shown inside it.
ApplicationWindow {
    id: window
    width: 320
    height: 568
    visible: true
    title: "Pinloom"

    Label {
        anchors.centerIn: parent
        text: signedIn ? "Signed in" : "Signed out"
    }
}
