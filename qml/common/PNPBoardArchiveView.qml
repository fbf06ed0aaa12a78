pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Pinloom.Screens as Screens

// The board's archive on both layouts: the scope control (cards or lists) over the active child's view.
Rectangle {
    id: view

    required property Screens.PNPBoardArchiveViewController controller

    color: PNPTheme.groupedBackground

    Rectangle {
        id: scopeView
        width: parent.width
        height: PNPTheme.barHeight
        color: PNPTheme.barBackground
        TabBar {
            objectName: "scopeControl"
            anchors { fill: parent; margins: PNPTheme.scopeInset }
            currentIndex: view.controller.selectedScope
            Repeater {
                model: view.controller.scopeTitles
                TabButton {
                    id: segment
                    required property string modelData
                    required property int index
                    text: modelData
                    font.pixelSize: PNPTheme.bodySize
                    contentItem: Label {
                        text: segment.text
                        font: segment.font
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        color: segment.checked ? PNPTheme.tintedText : PNPTheme.tint
                    }
                    background: Rectangle {
                        color: segment.checked ? PNPTheme.tint : PNPTheme.background
                        border { width: PNPTheme.separatorHeight; color: PNPTheme.tint }
                    }
                    onClicked: view.controller.selectedScope = index
                }
            }
        }
    }

    Item {
        id: childViewControllerContainerView
        anchors { top: scopeView.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
        Repeater {
            model: view.controller.activeChildViewController ? [view.controller.activeChildViewController] : []
            delegate: PNPScreenView {
                required property Screens.PNPViewController modelData
                width: childViewControllerContainerView.width
                height: childViewControllerContainerView.height
                controller: modelData
            }
        }
    }
}
