pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Pinloom.Screens as Screens

// The tablet's root: the intro pages, their indicator, and the log in and sign up buttons. Three taps on the
// logo open the site selector.
Rectangle {
    id: view

    required property Screens.PNPAuthSelectionPadViewController controller

    color: PNPTheme.introBackground

    Label {
        id: logo
        objectName: "logo"
        anchors { left: parent.left; top: parent.top; leftMargin: PNPTheme.padScreenMargin; topMargin: PNPTheme.spacingGiant }
        text: "Pinora"
        font.pixelSize: PNPTheme.largeLogoSize
        font.bold: true
        color: PNPTheme.introText
        TapHandler {
            onTapped: view.controller.didTapLogo(tapCount)
        }
    }
    Shortcut {
        sequence: "Ctrl+Shift+S"
        onActivated: view.controller.didTriggerSecretSiteSelector()
    }

    Row {
        anchors { right: parent.right; top: parent.top; rightMargin: PNPTheme.padScreenMargin; topMargin: PNPTheme.spacingGiant }
        spacing: PNPTheme.spacingMedium
        Button {
            objectName: "signUpButton"
            width: PNPTheme.padButtonWidth
            implicitHeight: PNPTheme.controlHeight
            text: "Sign Up"
            font.pixelSize: PNPTheme.titleSize
            onClicked: view.controller.signUp()
        }
        PNPPrimaryButton {
            objectName: "logInButton"
            width: PNPTheme.padButtonWidth
            text: "Log In"
            onClicked: view.controller.logIn()
        }
    }

    Flickable {
        id: intro
        anchors { left: parent.left; right: parent.right; top: logo.bottom; topMargin: PNPTheme.padScreenMargin; bottom: indicator.top; bottomMargin: PNPTheme.spacingXLarge }
        contentWidth: width * view.controller.pageCount
        contentHeight: height
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        onContentXChanged: view.controller.scrollViewDidScroll(contentX, width)
        onMovementEnded: contentX = view.controller.currentPage * width

        Row {
            Repeater {
                model: view.controller.pageCount
                PNPIntroPage {
                    required property int index
                    width: intro.width
                    height: intro.height
                    pageIndex: index
                    heading: PNPIntroTexts.headings[index]
                    line: PNPIntroTexts.lines[index]
                }
            }
        }
    }

    PageIndicator {
        id: indicator
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: PNPTheme.spacingGiant }
        count: view.controller.pageCount
        currentIndex: view.controller.currentPage
        delegate: Rectangle {
            required property int index
            width: PNPTheme.padPageDotSize
            height: PNPTheme.padPageDotSize
            radius: PNPTheme.padPageDotSize / 2
            color: PNPTheme.introText
            opacity: index === view.controller.currentPage ? 1 : 0.4
        }
    }
}
