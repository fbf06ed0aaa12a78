import QtQuick
import QtQuick.Controls

// The small mark of a board whose visibility is not the usual one: "private", "org" or "public".
Rectangle {
    id: mark

    property string visibility

    visible: visibility !== ""
    width: visible ? markText.implicitWidth + 12 : 0
    height: 20
    radius: 10
    color: visibility === "public" ? "#2e8b57" : visibility === "org" ? "#b8860b" : "#a33d3d"

    Label {
        id: markText
        anchors.centerIn: parent
        text: mark.visibility === "public" ? "Public" : mark.visibility === "org" ? "Org" : "Private"
        color: "white"
        font.pixelSize: 11
        font.bold: true
    }
}
