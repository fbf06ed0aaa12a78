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
    border { width: PNPTheme.hairline; color: picture ? picture.borderColor : PNPTheme.pictureBorder }
    clip: true

    Label {
        anchors { fill: parent; margins: PNPTheme.spacingTiny }
        visible: !!pictureView.picture && pictureView.picture.initialsShown
        text: pictureView.picture ? pictureView.picture.initials : ""
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        fontSizeMode: Text.Fit
        minimumPixelSize: PNPTheme.minimumFontSize
        elide: Text.ElideRight
        font.pixelSize: pictureView.picture ? pictureView.picture.fontSize : PNPTheme.bodySize
        font.bold: true
        color: PNPTheme.pictureInitials
    }
    Image {
        id: image
        anchors { fill: parent; margins: PNPTheme.hairline }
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
        anchors { left: parent.left; leftMargin: PNPTheme.spacingXSmall; bottom: parent.bottom; bottomMargin: PNPTheme.spacingXSmall }
        sourceComponent: Row {
            spacing: PNPTheme.spacingTiny
            Repeater {
                model: 3
                Rectangle { width: PNPTheme.spacingTiny; height: PNPTheme.spacing; color: PNPTheme.tint }
            }
        }
    }
}
