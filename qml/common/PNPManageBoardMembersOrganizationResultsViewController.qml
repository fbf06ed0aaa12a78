pragma ComponentBehavior: Bound

import QtQuick
import Pinloom.Screens as Screens

// The organization's members, filtered by the search text.
Rectangle {
    id: view

    required property Screens.PNPManageBoardMembersOrganizationResultsViewController controller

    color: PNPTheme.background

    ListView {
        anchors.fill: parent
        clip: true
        model: view.controller.results
        delegate: PNPMemberBoardSearchResultCell {
            required property int index
            width: ListView.view.width
            addButtonTitle: view.controller.results.addButtonTitle
            onAddClicked: view.controller.didTapAddButton(index)
        }
    }
}
