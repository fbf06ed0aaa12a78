import QtQuick
import QtQuick.Controls
import Pinloom.Screens as Screens

// The add-list form as its Screens.PNPAddListView says: while editing, the one-line name editor with Add and
// Cancel below it; while the list is being created, the name with a spinner. The editor tells the form
// when it gets or loses the keyboard.
Rectangle {
    id: view

    required property Screens.PNPAddListView form

    visible: form.shown
    height: form.height
    opacity: form.opacity
    radius: PNPTheme.columnCornerRadius
    color: PNPTheme.columnBackground
    clip: true

    Behavior on height { NumberAnimation { duration: view.form.animationMs; easing.type: Easing.OutQuad } }
    Behavior on opacity { NumberAnimation { duration: view.form.animationMs } }

    // The editor, its buttons and the spinner are made when the form first shows, so that a board opens
    // without them; they stay for the next time. By file: a component written here would be bound to this
    // file's context.
    Loader {
        id: content
        anchors.fill: parent
        active: false
        Component.onCompleted: setSource("PNPAddListFormContent.qml", { form: view.form })
        Connections {
            target: view.form
            enabled: !content.active
            function onFrameChanged() {
                if (view.form.shown)
                    content.active = true
            }
        }
    }
}
