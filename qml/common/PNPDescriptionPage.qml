import QtQuick
import QtWebEngine
import Pinloom.Screens as Screens

// A card's description page (a PNPDescriptionPageHost): it loads each new page the host gives, lets through
// only the navigations the host accepts, runs the host's scripts and reports the body's height after each
// load. The page can open no windows and read no local files.
WebEngineView {
    id: page

    required property Screens.PNPDescriptionPageHost host

    settings.javascriptCanOpenWindows: false
    settings.javascriptCanAccessClipboard: false
    settings.localContentCanAccessFileUrls: false

    function loadPage() {
        loadHtml(host.html, host.baseUrl)
    }

    onNavigationRequested: function(request) {
        if (page.host.acceptsNavigation(request.url, request.navigationType === WebEngineNavigationRequest.LinkClickedNavigation))
            request.accept()
        else
            request.reject()
    }
    // A link that asks for a window of its own opens outside, like any tapped link.
    onNewWindowRequested: function(request) { page.host.acceptsNavigation(request.requestedUrl, true) }
    onLoadingChanged: function(request) {
        if (request.status === WebEngineView.LoadSucceededStatus)
            runJavaScript("document.body.offsetHeight", function(height) { page.host.didFinishLoad(height) })
    }

    Connections {
        target: page.host
        function onHtmlChanged() { page.loadPage() }
        function onJavaScriptRequested(script) { page.runJavaScript(script) }
    }
    Component.onCompleted: loadPage()
}
