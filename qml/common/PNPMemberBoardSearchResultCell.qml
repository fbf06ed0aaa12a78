import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pinloom.Screens as Screens

// One person found to add: picture, full name, "@" + user name, and "already joined", a spinner while he is
// being added, or the add button.
PNPReasonableTableViewCell {
    id: cell

    required property string fullName
    required property string username
    required property int addState
    required property Screens.PNPMemberImageView picture
    property string addButtonTitle
    signal addClicked()

    implicitHeight: PNPTheme.controlHeight + PNPTheme.spacingMedium
    contentItem: RowLayout {
        spacing: PNPTheme.spacingMedium
        PNPMemberImageView {
            Layout.preferredWidth: PNPTheme.pictureSize
            Layout.preferredHeight: PNPTheme.pictureSize
            picture: cell.picture
        }
        Column {
            Layout.fillWidth: true
            Label {
                width: parent.width
                text: cell.fullName
                elide: Text.ElideRight
                font.pixelSize: PNPTheme.bodySize
                color: PNPTheme.text
            }
            Label {
                width: parent.width
                text: cell.username
                elide: Text.ElideRight
                font.pixelSize: PNPTheme.footnoteSize
                color: PNPTheme.secondaryText
            }
        }
        Label {
            visible: cell.addState === Screens.PNPMemberSearchResultsModel.Joined
            text: "already joined"
            font.pixelSize: PNPTheme.footnoteSize
            color: PNPTheme.secondaryText
        }
        BusyIndicator {
            Layout.preferredWidth: PNPTheme.spinnerSize
            Layout.preferredHeight: PNPTheme.spinnerSize
            running: cell.addState === Screens.PNPMemberSearchResultsModel.Adding
            visible: running
        }
        Button {
            visible: cell.addState === Screens.PNPMemberSearchResultsModel.CanAdd
            text: cell.addButtonTitle
            font.pixelSize: PNPTheme.footnoteSize
            onClicked: cell.addClicked()
        }
    }
}
