import QtQuick
import Pinloom.Screens as Screens

// A picture placed by PNPSmartContentImageView's rule: filling and cropped, fitted whole, or centred at
// its own size; the pale background shows until (or unless) the picture arrives.
Rectangle {
    id: view

    property url source
    property bool shouldFadeWhenChangingImage: false

    color: PNPTheme.coverBackground
    clip: true

    Screens.PNPSmartContentImageView {
        id: contentMode
        viewSize: Qt.size(view.width, view.height)
        shouldFadeWhenChangingImage: view.shouldFadeWhenChangingImage
    }
    Image {
        id: image
        objectName: "smartImage"
        anchors.fill: parent
        source: view.source
        asynchronous: true
        cache: true
        fillMode: contentMode.contentMode === Screens.PNPSmartContentImageView.AspectFill ? Image.PreserveAspectCrop
                : contentMode.contentMode === Screens.PNPSmartContentImageView.AspectFit ? Image.PreserveAspectFit
                : Image.Pad
        opacity: status === Image.Ready ? 1 : 0
        // The picture's own size, once it has one (a change of fill mode may load it again meanwhile).
        onStatusChanged: {
            if (status === Image.Ready)
                contentMode.imageSize = Qt.size(implicitWidth, implicitHeight)
            else if (status !== Image.Loading)
                contentMode.imageSize = Qt.size(0, 0)
        }
        Behavior on opacity {
            enabled: contentMode.shouldFadeWhenChangingImage
            NumberAnimation { duration: 250 }
        }
    }
}
