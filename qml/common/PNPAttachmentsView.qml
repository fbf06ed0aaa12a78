pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import Pinloom.Screens as Screens

// The body of both attachments screens: the grid of thumbnails (frames from the controller), the "no
// attachments" text, the bar with the add buttons, and the upload overlay with its progress bar. The
// library is a file dialog limited to pictures.
Rectangle {
    id: attachmentsView

    required property Screens.PNPAttachmentsViewController controller
    readonly property Screens.PNPDesktopMediaPicker picker: controller.mediaPicker as Screens.PNPDesktopMediaPicker

    color: PNPTheme.groupedBackground

    Flickable {
        id: scroller
        objectName: "attachmentsScroller"
        anchors { left: parent.left; right: parent.right; top: parent.top; bottom: footer.top }
        contentWidth: width
        contentHeight: attachmentsView.controller.gridHeight
        boundsBehavior: Flickable.DragAndOvershootBounds
        clip: true
        onWidthChanged: attachmentsView.controller.setGridWidth(width)
        Component.onCompleted: attachmentsView.controller.setGridWidth(width)

        Repeater {
            model: attachmentsView.controller.thumbnails
            delegate: PNPAttachmentThumbnailView {
                x: frame.x; y: frame.y; width: frame.width; height: frame.height
                controller: attachmentsView.controller
            }
        }
    }

    Label {
        objectName: "noAttachmentsLabel"
        anchors.centerIn: scroller
        visible: attachmentsView.controller.noAttachmentsShown
        text: attachmentsView.controller.noAttachmentsText
        color: PNPTheme.secondaryText
        font.pixelSize: PNPTheme.bodySize
    }

    Rectangle {
        id: footer
        objectName: "attachmentsFooter"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: PNPTheme.barHeight
        color: PNPTheme.barBackground
        Rectangle {
            anchors { left: parent.left; right: parent.right; top: parent.top }
            height: PNPTheme.hairline
            color: PNPTheme.separator
        }
        Row {
            anchors.centerIn: parent
            spacing: PNPTheme.spacingLarge
            ToolButton {
                objectName: "attachFromCameraButton"
                visible: attachmentsView.controller.cameraButtonShown
                enabled: attachmentsView.controller.addButtonsEnabled
                text: attachmentsView.controller.cameraButtonTitle
                font.pixelSize: PNPTheme.bodySize
                palette.buttonText: PNPTheme.tint
                onClicked: attachmentsView.controller.didTapAttachNew()
            }
            ToolButton {
                objectName: "attachFromLibraryButton"
                enabled: attachmentsView.controller.addButtonsEnabled
                text: attachmentsView.controller.libraryButtonTitle
                font.pixelSize: PNPTheme.bodySize
                palette.buttonText: PNPTheme.tint
                onClicked: attachmentsView.controller.didTapAttachExisting()
            }
        }
    }

    Rectangle {
        objectName: "uploadingOverlay"
        anchors.fill: parent
        visible: attachmentsView.controller.overlayShown
        color: Qt.rgba(PNPTheme.veil.r, PNPTheme.veil.g, PNPTheme.veil.b, PNPTheme.veilOpacity)
        MouseArea { anchors.fill: parent }
        Column {
            anchors.centerIn: parent
            width: parent.width * 0.6
            spacing: PNPTheme.spacing
            Label {
                anchors.horizontalCenter: parent.horizontalCenter
                text: attachmentsView.controller.overlayText
                color: PNPTheme.pictureStatusText
                font.pixelSize: PNPTheme.bodySize
                font.bold: true
            }
            Rectangle {
                objectName: "progressView"
                width: parent.width
                height: PNPTheme.progressHeight
                radius: height / 2
                color: PNPTheme.progressTrack
                Rectangle {
                    width: parent.width * attachmentsView.controller.progress
                    height: parent.height
                    radius: height / 2
                    color: PNPTheme.progressFill
                    Behavior on width {
                        enabled: attachmentsView.controller.progressAnimated
                        NumberAnimation { duration: PNPTheme.rowAnimationMs }
                    }
                }
            }
        }
    }

    FileDialog {
        id: library
        title: "Choose a Picture"
        nameFilters: attachmentsView.picker ? attachmentsView.picker.nameFilters : []
        onAccepted: attachmentsView.picker.chooseFile(selectedFile)
        onRejected: attachmentsView.picker.cancel()
    }
    Connections {
        target: attachmentsView.picker
        function onPickingChanged() {
            if (attachmentsView.picker.pickingFromLibrary)
                library.open()
            else if (library.visible)
                library.close()
        }
    }
}
