import QtQuick
import QtQuick.Controls
import Pinloom.Screens as Screens

// A member's picture, full name and "@" user name over the header artwork: from a header object
// (PNPMemberProfileHeaderView), or given one by one.
Rectangle {
    id: headerView

    property Screens.PNPMemberProfileHeaderView header
    property Screens.PNPMemberImageView picture: header ? header.memberImage : null
    property string fullName: header ? header.fullName : ""
    property string userName: header ? header.userName : ""

    implicitHeight: PNPTheme.profileHeaderHeight
    gradient: Gradient {
        GradientStop { position: 0; color: PNPTheme.profileHeaderTop }
        GradientStop { position: 1; color: PNPTheme.profileHeaderBottom }
    }

    PNPMemberImageView {
        id: picture
        anchors { left: parent.left; leftMargin: PNPTheme.spacingLarge; verticalCenter: parent.verticalCenter }
        width: PNPTheme.profilePictureSize; height: PNPTheme.profilePictureSize
        picture: headerView.picture
    }
    Column {
        anchors { left: picture.right; leftMargin: PNPTheme.spacingMedium; right: parent.right; rightMargin: PNPTheme.spacingMedium
                  verticalCenter: parent.verticalCenter }
        spacing: PNPTheme.spacingTiny
        Label {
            width: parent.width
            elide: Text.ElideRight
            text: headerView.fullName
            color: PNPTheme.profileHeaderText
            font.pixelSize: PNPTheme.headlineSize
            font.bold: true
        }
        Label {
            width: parent.width
            elide: Text.ElideRight
            text: headerView.userName
            color: PNPTheme.profileHeaderSecondaryText
            font.pixelSize: PNPTheme.bodySize
        }
    }
}
