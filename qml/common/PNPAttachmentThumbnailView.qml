import QtQuick
import QtQuick.Controls
import Pinloom.Screens as Screens

// One thumbnail of the attachments grid: the preview (picture, service icon or extension) with the cover
// marker, the file name and two detail lines, the menu button; a tap elsewhere views the attachment. The
// blank cell only fills the last row.
Rectangle {
    id: thumbnail

    required property Screens.PNPAttachmentsViewController controller
    // The row of the controller's thumbnails.
    required property string identifier
    required property string filename
    required property string detailOne
    required property string detailTwo
    required property bool pictureShown
    required property bool serviceIconShown
    required property bool extensionShown
    required property url previewUrl
    required property string previewGlyph
    required property string extensionText
    required property bool coverShown
    required property bool menuShown
    required property bool blank
    required property rect frame
    required property real padding

    color: PNPTheme.cell

    MouseArea {
        objectName: "viewAttachmentButton"
        anchors.fill: parent
        visible: !thumbnail.blank
        onClicked: thumbnail.controller.didTapViewAttachmentButton(thumbnail.identifier)
    }

    Item {
        id: paddingView
        anchors { fill: parent; margins: thumbnail.padding }
        visible: !thumbnail.blank

        Rectangle {
            id: previewContainer
            objectName: "previewContainer"
            anchors { left: parent.left; top: parent.top }
            width: thumbnail.controller.previewSize; height: width
            radius: PNPTheme.smallCornerRadius
            color: PNPTheme.pictureBackground
            clip: true
            Image {
                anchors.fill: parent
                visible: thumbnail.pictureShown
                source: visible ? thumbnail.previewUrl : ""
                fillMode: Image.PreserveAspectCrop
                asynchronous: true
            }
            Label {
                anchors.centerIn: parent
                visible: thumbnail.serviceIconShown
                text: thumbnail.previewGlyph
                font.family: thumbnail.controller.iconFont
                font.pixelSize: parent.height / 2
                color: PNPTheme.tint
            }
            Label {
                objectName: "extensionLabel"
                anchors.centerIn: parent
                visible: thumbnail.extensionShown
                text: thumbnail.extensionText
                font.pixelSize: PNPTheme.calloutSize
                font.bold: true
                color: PNPTheme.secondaryText
            }
            Rectangle {
                objectName: "coverOverlay"
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                height: coverLabel.implicitHeight + PNPTheme.spacingTiny * 2
                visible: thumbnail.coverShown
                color: PNPTheme.tint
                Label {
                    id: coverLabel
                    anchors.centerIn: parent
                    text: thumbnail.controller.coverMarkerText
                    color: PNPTheme.tintedText
                    font.pixelSize: PNPTheme.footnoteSize
                    font.bold: true
                }
            }
        }

        Column {
            anchors { left: previewContainer.right; leftMargin: PNPTheme.spacing; right: menuButton.left
                      verticalCenter: parent.verticalCenter }
            spacing: PNPTheme.spacingTiny
            Label {
                objectName: "filenameLabel"
                width: parent.width
                text: thumbnail.filename
                elide: Text.ElideMiddle
                font.pixelSize: PNPTheme.bodySize
                font.bold: true
                color: PNPTheme.text
            }
            Label {
                width: parent.width
                text: thumbnail.detailOne
                elide: Text.ElideRight
                font.pixelSize: PNPTheme.smallSize
                color: PNPTheme.secondaryText
            }
            Label {
                width: parent.width
                text: thumbnail.detailTwo
                elide: Text.ElideRight
                font.pixelSize: PNPTheme.smallSize
                color: PNPTheme.secondaryText
            }
        }

        ToolButton {
            id: menuButton
            objectName: "attachmentMenuButton"
            anchors { right: parent.right; verticalCenter: parent.verticalCenter }
            width: thumbnail.menuShown ? PNPTheme.toolButtonSize : 0
            visible: thumbnail.menuShown
            text: thumbnail.controller.menuButtonGlyph
            font.family: thumbnail.controller.iconFont
            font.pixelSize: PNPTheme.iconSize
            palette.buttonText: PNPTheme.secondaryText
            onClicked: {
                const frame = menuButton.mapToItem(null, 0, 0, menuButton.width, menuButton.height)
                thumbnail.controller.didTapMenuButton(thumbnail.identifier, frame)
            }
        }
    }
}
