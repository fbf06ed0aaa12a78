import QtQuick
import QtQuick.Controls
import Pinloom.Screens as Screens

// A member's picture as its controller object (PNPMemberImageView) decides it: the initials on grey, or the
// uploaded picture, with the ghost overlay and the admin stripes. A picture that never arrives leaves the
// plain square.
Rectangle {
    id: pictureView

    property Screens.PNPMemberImageView picture

    readonly property real cornerRadius: picture ? picture.cornerRadius : 4
    radius: cornerRadius
    color: picture ? picture.backgroundColor : PNPTheme.pictureBackground
    border { width: 1; color: picture ? picture.borderColor : PNPTheme.pictureBorder }
    clip: true

    Label {
        anchors { fill: parent; margins: 2 }
        visible: !!pictureView.picture && pictureView.picture.initialsShown
        text: pictureView.picture ? pictureView.picture.initials : ""
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        fontSizeMode: Text.Fit
        minimumPixelSize: 10
        elide: Text.ElideRight
        font.pixelSize: pictureView.picture ? pictureView.picture.fontSize : 15
        font.bold: true
        color: PNPTheme.pictureInitials
    }
    Image {
        id: image
        anchors { fill: parent; margins: 1 }
        visible: !!pictureView.picture && pictureView.picture.pictureShown
        source: pictureView.picture && pictureView.picture.pictureShown ? pictureView.picture.pictureUrl : ""
        asynchronous: true
        cache: true
        fillMode: Image.PreserveAspectCrop
        onStatusChanged: if (pictureView.picture)
                             pictureView.picture.pictureStatusChanged(source, status === Image.Ready)
    }
    Rectangle {
        anchors.fill: parent
        visible: !!pictureView.picture && pictureView.picture.ghostOverlayShown
        radius: pictureView.cornerRadius
        color: PNPTheme.ghostOverlay
    }
    Loader {
        // The admin stripes, made only when shown (tiles show many pictures).
        active: !!pictureView.picture && pictureView.picture.adminIndicatorShown
        anchors { left: parent.left; leftMargin: 4; bottom: parent.bottom; bottomMargin: 4 }
        sourceComponent: Row {
            spacing: 2
            Repeater {
                model: 3
                Rectangle { width: 2; height: 8; color: PNPTheme.tint }
            }
        }
    }
}
