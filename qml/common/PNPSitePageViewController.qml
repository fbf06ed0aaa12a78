import QtQuick

// A page of the site (forgot password, terms of service).
PNPWebPage {
    required property QtObject controller
    host: controller.webPage
}
