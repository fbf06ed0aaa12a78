import QtQuick
import QtQuick.Controls
import Pinloom.Screens as Screens

// The failure banner: it slides in at the visible top of the screen while the controller shows it, and
// back out above it.
Rectangle {
    id: errorView

    property Screens.PNPViewController controller
    readonly property bool shown: controller && controller.errorViewShown
    readonly property real pivot: controller ? controller.errorViewPivotPosition : 0

    objectName: "errorView"
    height: PNPTheme.statusBarHeight
    y: shown ? pivot : pivot - height
    visible: shown || slide.running
    z: 10
    color: PNPTheme.failure

    Behavior on y {
        NumberAnimation {
            id: slide
            duration: errorView.controller && errorView.controller.errorViewAnimated ? 250 : 0
        }
    }

    // The patterned background: thin diagonal stripes.
    Canvas {
        anchors.fill: parent
        opacity: 0.15
        onPaint: {
            const context = getContext("2d")
            context.strokeStyle = PNPTheme.failureText
            context.lineWidth = 2
            for (let x = -height; x < width; x += 8) {
                context.beginPath()
                context.moveTo(x, height)
                context.lineTo(x + height, 0)
                context.stroke()
            }
        }
    }

    Label {
        anchors { fill: parent; leftMargin: PNPTheme.spacingMedium; rightMargin: PNPTheme.spacingMedium }
        verticalAlignment: Text.AlignVCenter
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        maximumLineCount: 2
        elide: Text.ElideRight
        text: "Couldn't reach Pinora. Please try again in a moment."
        color: PNPTheme.failureText
        font.pixelSize: PNPTheme.smallSize
        font.bold: true
    }
}
