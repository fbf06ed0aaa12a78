pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Pinloom.Screens as Screens

// The phone's root: the intro pages, their indicator, and log in / sign up (or a spinner, or the offline
// notice). Three taps on the logo open the site selector.
Rectangle {
    id: view

    required property Screens.PNPAuthSelectionController controller

    color: PNPTheme.introBackground

    Label {
        id: logo
        objectName: "logo"
        anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: PNPTheme.formTop + PNPTheme.spacingXSmall }
        text: "Pinora"
        font.pixelSize: PNPTheme.logoSize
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

    Flickable {
        id: intro
        anchors { left: parent.left; right: parent.right; top: logo.bottom; topMargin: PNPTheme.spacingMedium; bottom: indicator.top }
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
        anchors { horizontalCenter: parent.horizontalCenter; bottom: controls.top; bottomMargin: PNPTheme.spacingMedium }
        count: view.controller.pageCount
        currentIndex: view.controller.currentPage
        delegate: Rectangle {
            required property int index
            width: PNPTheme.pageDotSize
            height: PNPTheme.pageDotSize
            radius: PNPTheme.pageDotSize / 2
            color: PNPTheme.introText
            opacity: index === view.controller.currentPage ? 1 : 0.4
        }
    }

    Item {
        id: controls
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: PNPTheme.screenMargin }
        height: 2 * PNPTheme.controlHeight + PNPTheme.spacingMedium

        Column {
            objectName: "loginControls"
            anchors.fill: parent
            spacing: PNPTheme.spacingMedium
            visible: view.controller.controlsShown
            PNPPrimaryButton {
                objectName: "logInButton"
                width: parent.width
                text: "Log In"
                onClicked: view.controller.showLoginView()
            }
            Button {
                objectName: "signUpButton"
                width: parent.width
                implicitHeight: PNPTheme.controlHeight
                text: "Sign Up"
                font.pixelSize: PNPTheme.titleSize
                onClicked: view.controller.showSignUpView()
            }
        }
        Label {
            objectName: "disconnected"
            anchors.fill: parent
            visible: view.controller.disconnectedShown
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.WordWrap
            text: "You are not connected to the Internet. Pinora needs a connection to log in."
            color: PNPTheme.introText
            font.pixelSize: PNPTheme.bodySize
        }
        BusyIndicator {
            anchors.centerIn: parent
            running: view.controller.activityIndicatorAnimating
            visible: running
        }
    }
}
