import QtQuick
import Pinloom.Screens as Screens

// The Google sign-in pages.
PNPWebPage {
    required property Screens.PNPGoogleLogInViewController controller
    host: controller ? controller.webPage : null
}
