import QtQuick
import QtQuick.Controls
import Pinloom.Screens as Screens

// A member's picture as a button, as its Screens.PNPMemberImageButton says: the picture centred in the
// button and, while pressed, the dark overlay over it. Presses and taps go to the button's controller.
AbstractButton {
    id: control

    required property Screens.PNPMemberImageButton button

    width: button.size.width
    height: button.size.height
    onPressedChanged: button.highlighted = pressed
    onClicked: button.tap()

    contentItem: Item {
        PNPMemberImageView {
            x: control.button.memberImageViewFrame.x
            y: control.button.memberImageViewFrame.y
            width: control.button.memberImageViewFrame.width
            height: control.button.memberImageViewFrame.height
            picture: control.button.memberImageView
        }
        Rectangle {
            objectName: "highlightedOverlay"
            visible: control.button.highlightedOverlayShown
            x: control.button.memberImageViewFrame.x
            y: control.button.memberImageViewFrame.y
            width: control.button.memberImageViewFrame.width
            height: control.button.memberImageViewFrame.height
            radius: control.button.cornerRadius
            color: PNPTheme.memberButtonHighlight
        }
    }
}
