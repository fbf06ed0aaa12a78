import QtQuick
import Pinloom.Screens as Screens

// A page of the site (forgot password, terms of service).
PNPWebPage {
    required property Screens.PNPSitePageViewController controller
    host: controller.webPage
}
