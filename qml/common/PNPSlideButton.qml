import QtQuick
import QtQuick.Controls
import Pinloom.Screens as Screens

// Slide-to-confirm: drag the thumb to the right end of the track to fire `triggered`. The rules
// (clamping, the label's fade, when the action fires, the slide back) are the model's.
Item {
    id: slideButton

    property alias text: label.text
    property alias slideEnabled: rules.enabled
    readonly property Screens.PNPSlideButtonModel rules: Screens.PNPSlideButtonModel {
        id: rules
        trackWidth: slideButton.width
    }
    signal triggered()

    implicitHeight: PNPTheme.slideButtonHeight
    opacity: rules.opacity

    Connections {
        target: rules
        function onTriggered() { slideButton.triggered() }
    }

    Rectangle {
        id: track
        anchors.fill: parent
        radius: height / 2
        color: PNPTheme.slideTrack
    }

    Label {
        id: label
        anchors { left: parent.left; leftMargin: rules.thumbWidth; right: parent.right; verticalCenter: parent.verticalCenter }
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        opacity: rules.labelOpacity
        color: PNPTheme.slideText
        font.pixelSize: PNPTheme.bodySize
    }

    Rectangle {
        id: thumb
        width: rules.thumbWidth
        height: parent.height - 2 * PNPTheme.spacingTiny
        y: PNPTheme.spacingTiny
        x: rules.thumbOffset
        radius: height / 2
        color: PNPTheme.slideText

        Behavior on x {
            enabled: rules.returning
            NumberAnimation { duration: 150 }
        }

        Label {
            anchors.centerIn: parent
            text: "›"
            font.pixelSize: PNPTheme.symbolSize
            color: PNPTheme.slideTrack
        }

        DragHandler {
            id: drag
            enabled: rules.enabled
            target: null
            xAxis.enabled: true
            yAxis.enabled: false
            property real startOffset: 0
            onActiveChanged: {
                if (active)
                    startOffset = rules.thumbOffset
                else
                    rules.release()
            }
            onTranslationChanged: if (active) rules.dragTo(startOffset + translation.x)
        }
    }
}
