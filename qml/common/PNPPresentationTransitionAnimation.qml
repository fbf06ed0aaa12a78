import QtQuick

// How a presented container grows out of a frame or shrinks into it.
NumberAnimation {
    properties: "x,y,width,height,scale,opacity"
    easing.type: Easing.InOutQuad
}
