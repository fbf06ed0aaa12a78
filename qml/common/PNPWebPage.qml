import QtQuick
import QtQuick.Controls
import QtWebEngine
import Pinloom.Screens as Screens

// The web view of a screen (a PNPWebPageHost): it carries out the loads and scripts the controller asks
// for and reports every page's start, finish and failure back. While the controller says so, the page is
// hidden and a spinner turns over a black veil.
Item {
    id: webPage

    property Screens.PNPWebPageHost host

    // Chromium's "aborted" (a load replaced by another one) counts as a cancelled load.
    readonly property int abortedErrorCode: -3
    readonly property int cancelledErrorCode: -999
    property int performedSerial: 0

    function performPendingLoad() {
        if (!host || host.loadSerial === performedSerial)
            return
        performedSerial = host.loadSerial
        if (host.requestedHtml !== "") {
            web.submittingForm = true
            web.loadHtml(host.requestedHtml, host.requestedUrl)
        } else {
            web.submittingForm = false
            web.url = host.requestedUrl
        }
    }

    WebEngineView {
        id: web
        objectName: "webEngineView"
        anchors.fill: parent
        visible: webPage.host && !webPage.host.hidden

        // Set while the page that posts the form loads; its own events are not reported.
        property bool submittingForm: false

        // Only the site's own pages show here; the host sends other addresses to the system's browser.
        onNavigationRequested: function(request) {
            if (submittingForm || webPage.host.acceptsNavigation(request.url, request.isMainFrame))
                request.accept()
            else
                request.reject()
        }
        onNewWindowRequested: function(request) {
            if (webPage.host.acceptsNavigation(request.requestedUrl, true))
                web.url = request.requestedUrl
        }

        onLoadingChanged: function(request) {
            if (submittingForm) {
                if (request.status === WebEngineView.LoadSucceededStatus) {
                    submittingForm = false
                    runJavaScript("document.forms[0].submit();")
                } else if (request.status === WebEngineView.LoadFailedStatus) {
                    submittingForm = false
                    webPage.host.didFailLoad(request.url, request.errorCode)
                }
                return
            }
            switch (request.status) {
            case WebEngineView.LoadStartedStatus:
                webPage.host.didStartLoad(request.url)
                break
            case WebEngineView.LoadSucceededStatus:
                webPage.host.didFinishLoad(request.url)
                break
            case WebEngineView.LoadStoppedStatus:
                webPage.host.didFailLoad(request.url, webPage.cancelledErrorCode)
                break
            case WebEngineView.LoadFailedStatus:
                webPage.host.didFailLoad(request.url, request.errorCode === webPage.abortedErrorCode
                                         ? webPage.cancelledErrorCode : request.errorCode)
                break
            }
        }
    }

    Rectangle {
        anchors.fill: parent
        color: PNPTheme.veil
        opacity: PNPTheme.veilOpacity
        visible: webPage.host && webPage.host.busy
    }

    BusyIndicator {
        anchors.centerIn: parent
        running: webPage.host && webPage.host.busy
    }

    Connections {
        target: webPage.host
        function onLoadRequested() { webPage.performPendingLoad() }
        function onJavaScriptRequested(script) { web.runJavaScript(script) }
    }

    onWidthChanged: if (host) host.width = width
    Component.onCompleted: {
        if (host)
            host.width = width
        performPendingLoad()
    }
}
