pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Pinloom.Screens as Screens

// The phone's board: the shared board view with its column area placed and scaled by the zoom level, the
// header away in landscape and while a card is added, the sidebar's cover, and the page indicator at the
// bottom while the board pages (its last dot a plus when a list can be added).
Item {
    id: phoneView

    required property Screens.PNPBoardPhoneViewController controller

    PNPBoardPadViewController {
        anchors.fill: parent
        controller: phoneView.controller
        placesColumnArea: true
        columnAreaFrame: phoneView.controller.scrollViewFrame
        columnAreaScale: phoneView.controller.columnAreaScale
        columnAreaAnimated: phoneView.controller.lastChangeAnimated
        columnAreaHitFrame: phoneView.controller.hitFrameInSuperview
        headerY: phoneView.controller.headerHidden ? -phoneView.controller.header.height : 0
        coverOpacity: phoneView.controller.coverOpacity
        zoomInControlsShown: phoneView.controller.zoomedOut
        onCoverTapped: phoneView.controller.didTapViewThatCoversTheBoardWhenTheSidebarIsVisible()
        onZoomInControlTapped: (listView, y) => phoneView.controller.didTapListZoomInButton(listView, y)
        onScrollingEnded: x => phoneView.controller.didEndScrolling(x)
    }

    Row {
        objectName: "pageControl"
        anchors { bottom: parent.bottom; horizontalCenter: parent.horizontalCenter }
        height: PNPTheme.pageControlHeight
        spacing: PNPTheme.pageControlSpacing
        visible: phoneView.controller.viewable
        opacity: phoneView.controller.pageControlOpacity
        Repeater {
            model: phoneView.controller.numberOfPages
            delegate: Label {
                id: dot
                required property int index
                readonly property bool plus: phoneView.controller.lastPageShowsPlus
                    && index === phoneView.controller.numberOfPages - 1
                y: (PNPTheme.pageControlHeight - height) / 2
                text: plus ? phoneView.controller.pageControlPlusGlyph : "\u25CF"
                font.family: plus ? PNPTheme.iconFont : font.family
                font.pixelSize: plus ? PNPTheme.pageControlPlusSize : PNPTheme.pageControlDotSize
                color: index === phoneView.controller.currentPage ? PNPTheme.pageIndicatorCurrentDot
                                                                  : PNPTheme.pageIndicatorDot
            }
        }
    }
}
