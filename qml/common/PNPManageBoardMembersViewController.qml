pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Pinloom.Screens as Screens

// "Add Members": the search field, the scope control and the chosen way's results under them.
Rectangle {
    id: view

    required property Screens.PNPManageBoardMembersViewController controller

    color: PNPTheme.background

    TextField {
        id: searchField
        objectName: "searchField"
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: PNPTheme.spacingMedium }
        placeholderText: view.controller.searchPlaceholderText
        text: view.controller.searchText
        focus: view.controller.searchFieldFocused
        onTextEdited: view.controller.searchText = text
    }
    TabBar {
        id: scopes
        anchors { left: parent.left; right: parent.right; top: searchField.bottom; margins: PNPTheme.spacingMedium }
        currentIndex: view.controller.scope
        Repeater {
            model: view.controller.scopeTitles
            TabButton {
                id: scopeButton
                required property int index
                required property string modelData
                text: modelData
                enabled: view.controller.scopesEnabled[index] ?? false
                onClicked: view.controller.scope = index
                // A segment of the scope control: filled when chosen, outlined otherwise.
                background: Rectangle {
                    color: scopeButton.checked ? PNPTheme.tint : PNPTheme.cell
                    border { width: PNPTheme.hairline; color: PNPTheme.tint }
                }
                contentItem: Label {
                    text: scopeButton.text
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    font.pixelSize: PNPTheme.bodySize
                    color: scopeButton.checked ? PNPTheme.cell : (scopeButton.enabled ? PNPTheme.tint : PNPTheme.disabledTint)
                }
            }
        }
    }
    Item {
        objectName: "resultsViewContainer"
        anchors { left: parent.left; right: parent.right; top: scopes.bottom; bottom: parent.bottom; topMargin: PNPTheme.spacingSmall }
        Repeater {
            model: view.controller.activeResultsViewController ? [view.controller.activeResultsViewController] : []
            PNPScreenView {
                required property Screens.PNPViewController modelData
                anchors.fill: parent
                controller: modelData
            }
        }
    }
}
