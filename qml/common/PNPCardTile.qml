import QtQuick
import Pinloom.Screens as Screens

// A card tile as its PNPListCardTableViewCell lays it out: the card box with the label strip, the cover,
// the name, the badge strip and the members block overhanging the box's edge, and the list-name line.
// Its components read the tile; the linter of Qt 6.4 does not follow ids into components, hence the
// "qmllint disable unqualified" around those reads.
Item {
    id: view

    required property Screens.PNPListCardTableViewCell tile

    objectName: "cardTile"
    width: tile.width
    height: tile.rowHeight
    // Drawn once into a cached picture, which scrolling then only moves.
    layer.enabled: true

    Rectangle {
        // The active border's glow.
        x: box.x - 1
        y: box.y - 1
        width: box.width + 2
        height: box.height + 2
        radius: PNPTheme.cardCornerRadius + 1
        color: "transparent"
        border { width: 1; color: PNPTheme.cardActiveBorder }
        opacity: view.tile.highlighted ? 1 : 0
        Behavior on opacity {
            enabled: view.tile.cellStateAnimated
            NumberAnimation { duration: 250; easing.type: Easing.OutQuad }
        }
    }
    Rectangle {
        id: box
        x: view.tile.cardFrame.x
        y: view.tile.cardFrame.y
        width: view.tile.cardFrame.width
        height: view.tile.cardFrame.height
        radius: PNPTheme.cardCornerRadius
        color: view.tile.saved ? PNPTheme.cardBackground : PNPTheme.unsavedCardBackground
        border { width: 1; color: view.tile.highlighted ? PNPTheme.cardActiveBorder : PNPTheme.cardNormalBorder }
        Behavior on border.color {
            enabled: view.tile.cellStateAnimated
            ColorAnimation { duration: 250; easing.type: Easing.OutQuad }
        }

        Item {
            x: view.tile.labelsFrame.x
            y: view.tile.labelsFrame.y
            Repeater {
                model: view.tile.labelViews
                PNPLabelChip { required property var modelData; label: modelData }
            }
        }
        Loader {
            active: view.tile.coverShown
            x: view.tile.coverFrame.x
            y: view.tile.coverFrame.y
            width: view.tile.coverFrame.width
            height: view.tile.coverFrame.height
            // qmllint disable unqualified
            sourceComponent: PNPSmartImage { source: view.tile.coverUrl }
            // qmllint enable unqualified
        }
        Text {
            visible: view.tile.nameShown
            x: view.tile.nameFrame.x
            y: view.tile.nameFrame.y
            width: view.tile.nameFrame.width
            height: view.tile.nameFrame.height
            text: view.tile.name
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            elide: Text.ElideRight
            font.pixelSize: 15
            color: view.tile.saved ? PNPTheme.cardName : PNPTheme.unsavedCardName
        }
        Item {
            x: view.tile.badgesFrame.x
            y: view.tile.badgesFrame.y
            Repeater {
                model: view.tile.badgeViews
                PNPBadgeChip { required property var modelData; badge: modelData }
            }
        }
        Item {
            x: view.tile.membersFrame.x
            y: view.tile.membersFrame.y
            Repeater {
                // The linter of Qt 6.4 does not know a list of objects as a property type.
                // qmllint disable type
                model: view.tile.memberViews
                // qmllint enable type
                PNPMemberImageView {
                    required property var modelData
                    required property int index
                    picture: modelData
                    // qmllint disable unqualified
                    x: view.tile.memberOrigins[index].x
                    y: view.tile.memberOrigins[index].y
                    // qmllint enable unqualified
                    width: 40
                    height: 40
                }
            }
        }
    }
    Loader {
        active: view.tile.shouldShowListName
        x: view.tile.listNameFrame.x
        y: view.tile.listNameFrame.y
        width: view.tile.listNameFrame.width
        height: view.tile.listNameFrame.height
        sourceComponent: listNameLine
    }
    Component {
        id: listNameLine
        Text {
            verticalAlignment: Text.AlignVCenter
            // qmllint disable unqualified
            text: view.tile.listName
            // qmllint enable unqualified
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.pixelSize: 13
            color: PNPTheme.tileListName
            style: Text.Raised
            styleColor: PNPTheme.cardNameShadow
        }
    }
}
