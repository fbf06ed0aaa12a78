import QtQuick

// The Google sign-in pages.
PNPWebPage {
    required property QtObject controller
    host: controller ? controller.webPage : null
}
