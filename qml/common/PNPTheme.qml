pragma Singleton
import QtQuick
import Pinloom.Screens as Screens

// Colours and sizes the views share.
QtObject {
    readonly property color tint: "#0067a3"
    readonly property color tintDark: "#004f7c"
    readonly property color barBackground: "#f7f7f7"
    readonly property color separator: "#c8c7cc"
    readonly property color groupedBackground: "#efeff4"
    readonly property color background: "white"
    readonly property color windowBackground: "white"
    readonly property color text: "#1d1d1f"
    readonly property color secondaryText: "#6d6d72"
    readonly property color failure: "#b3261e"
    readonly property color dimming: "black"
    readonly property real dimmingOpacity: 0.4
    readonly property color cell: "white"
    readonly property color pressedCell: "#d9d9d9"
    readonly property color unreadCell: "#e4f0fa"
    readonly property color quote: "#f4f4f4"
    readonly property color fieldBackground: "white"
    readonly property color editorBorder: "gray"
    readonly property color progressTrack: "#dcdcdc"
    readonly property color progressFill: "#5aac44"
    readonly property color tintedText: "white"
    readonly property color disabledTint: "#9bbfd6"
    readonly property color notificationBadge: failure
    readonly property color notificationBadgeText: "white"
    readonly property color panel: "#f9f9f9"
    readonly property color pressedPanel: "#e5e5ea"
    readonly property color failureText: "white"
    readonly property color veil: "black"
    readonly property color sidebarCover: "black"
    readonly property color keyboardFocus: "#f2d600"
    readonly property color pageIndicatorDot: Qt.rgba(1, 1, 1, 0.45)
    readonly property color pageIndicatorCurrentDot: "white"
    readonly property real veilOpacity: 0.3
    readonly property color pictureVeil: Qt.rgba(0, 0, 0, 0.45)
    readonly property color pictureStatusText: "white"
    readonly property color slideTrack: "#3a3a3c"
    readonly property color slideText: "white"

    // The member picture
    readonly property color pictureBackground: "#cccccc"
    readonly property color pictureBorder: Qt.rgba(0, 0, 0, 0.15)
    readonly property color pictureInitials: "#444444"
    readonly property color ghostOverlay: Qt.rgba(1, 1, 1, 0.5)
    readonly property color memberButtonHighlight: Qt.rgba(0, 0, 0, 0.25)
    readonly property color profileHeaderTop: "#2c5f8a"
    readonly property color profileHeaderBottom: "#1b3d5a"
    readonly property color profileHeaderText: "white"
    readonly property color profileHeaderSecondaryText: "#d6e4f0"

    // The sign-in roots and their intro pages
    readonly property color introBackground: "#0b3c5d"
    readonly property color introText: "white"
    readonly property color introSecondaryText: "#dbe9f3"
    readonly property color introList: "#e2e4e6"
    readonly property color introCard: "white"
    readonly property int introArtMaxWidth: 360
    readonly property var introPageColors: ["#0067a3", "#519839", "#d29034", "#b04632", "#89609e", "#00aecc"]

    // The tablet's boards list
    readonly property color boardsListBackground: "#2c3e50"
    readonly property color boardsListTools: "#22313f"
    readonly property color boardsListToolText: "white"
    readonly property color boardsListTitle: "white"
    readonly property color boardsListSecondaryText: "#bdc3c7"
    readonly property color organizationPicture: "#ecf0f1"
    readonly property color organizationPictureText: "#2c3e50"
    readonly property color addBoardBorder: "#95a5a6"
    readonly property color addBoardText: "#ecf0f1"
    readonly property color addBoardForm: "#ecf0f1"
    readonly property color thumbnailBackground: "#2980b9"
    readonly property color thumbnailList: "#ecf0f1"
    readonly property color thumbnailTitleBackground: "#1f618d"
    readonly property color thumbnailTitle: "white"
    readonly property int thumbnailCornerRadius: 6
    readonly property int thumbnailListCornerRadius: 3
    readonly property int thumbnailInset: 11
    readonly property int addBoardBorderWidth: 2
    readonly property color addBoardNameLabel: "white"
    readonly property color addBoardNameShadow: "#33000000"
    readonly property int addBoardNameShadowOffset: 1

    // Visibility marks
    readonly property color markText: "white"
    readonly property int markSize: 11
    function visibilityMarkColor(mark) {
        switch (mark) {
        case Screens.PNPBoardPresentation.PublicMark: return "#2e8b57"
        case Screens.PNPBoardPresentation.OrgMark: return "#b8860b"
        default: return "#a33d3d"
        }
    }

    // Type sizes
    readonly property int minimumFontSize: 10
    readonly property int footnoteSize: 12
    readonly property int smallSize: 13
    readonly property int calloutSize: 14
    readonly property int bodySize: 15
    readonly property int titleSize: 17
    readonly property int headlineSize: 18
    readonly property int buttonTitleSize: 19
    readonly property int largeButtonTitleSize: 20
    readonly property int sectionTitleSize: 22
    readonly property int symbolSize: 24
    readonly property int logoSize: 30
    readonly property int largeLogoSize: 38
    readonly property int avatarInitialsSize: 72

    // Spacing, from a hairline up
    readonly property int hairline: 1
    readonly property int spacingTiny: 2
    readonly property int spacingXSmall: 4
    readonly property int spacingSmall: 6
    readonly property int spacing: 8
    readonly property int spacingMedium: 12
    readonly property int spacingLarge: 16
    readonly property int spacingXLarge: 20
    readonly property int spacingGiant: 32
    readonly property int screenMargin: 20
    readonly property int padScreenMargin: 40
    readonly property int formTop: 24
    readonly property int formMaxWidth: 400
    readonly property int narrowFormMaxWidth: 320

    // Control sizes
    readonly property int barHeight: 44
    readonly property int controlHeight: 44
    readonly property int smallControlHeight: 36
    readonly property int statusBarHeight: 40
    readonly property int sheetButtonHeight: 50
    readonly property int slideButtonHeight: 52
    readonly property int padButtonWidth: 140
    readonly property int menuWidth: 200
    readonly property int alertWidth: 270
    readonly property int alertSpacing: 18
    readonly property int badgeHeight: 20
    readonly property int smallBadgeHeight: 18
    readonly property int toolButtonSize: 40
    readonly property int wideToolButtonWidth: 72
    readonly property int activityIndicatorSize: 24
    readonly property int smallPictureSize: 30
    readonly property int pictureSize: 32
    readonly property int profilePictureSize: 60
    readonly property int avatarPreviewSize: 170
    readonly property int profileHeaderHeight: 96
    readonly property int notificationRowMinimumHeight: 56
    readonly property int unreadMarkWidth: 4
    readonly property int pageDotSize: 7
    readonly property int padPageDotSize: 9

    // Corners
    readonly property int smallCornerRadius: 4
    readonly property int cornerRadius: 6
    readonly property int largeCornerRadius: 8
    readonly property int sheetCornerRadius: 10

    // Card tiles and list columns
    readonly property color boardBackground: "#0067a3"
    readonly property color addListBackground: Qt.rgba(0, 0, 0, 0.15)
    readonly property color columnBackground: "#e2e4e6"
    readonly property color columnText: "#333333"
    readonly property color cardBackground: "#ffffff"
    readonly property color unsavedCardBackground: Qt.rgba(0.95, 0.95, 0.95, 1)
    readonly property color cardNormalBorder: Qt.rgba(0.75, 0.75, 0.75, 1)
    readonly property color cardActiveBorder: Qt.rgba(31 / 255, 105 / 255, 147 / 255, 1)
    readonly property color cardName: "#000000"
    readonly property color unsavedCardName: Qt.rgba(0.5, 0.5, 0.5, 1)
    readonly property color coverBackground: Qt.rgba(0.89, 0.89, 0.89, 1)
    readonly property color coverShading: Qt.rgba(0, 0, 0, 0.35)
    readonly property int coverShadingHeight: 40
    readonly property color tileListName: "#a0a0a0"
    readonly property color labelText: "#ffffff"
    readonly property color labelTextOutline: "black"
    readonly property color cardNameShadow: Qt.rgba(1, 1, 1, 0.25)
    readonly property string iconFont: "Material Icons"
    readonly property int cardCornerRadius: 6
    readonly property int labelCornerRadius: 2
    // The tablet card screen's right column and its badges (icon width and text inset as the badge rules
    // measure them).
    readonly property int cardRightColumnWidth: 180
    readonly property int badgeIconWidth: 16
    readonly property int badgeTextInset: 3
    readonly property int columnMenuButtonRoom: 36
    readonly property int columnCornerRadius: 4
    readonly property int columnNameSize: 15
    // How far a text editor's text sits inside its own frame.
    readonly property int editorTextMargin: 4
    readonly property int buttonSpacing: 8
    readonly property int scrollAnimationMs: 250
    readonly property int rowAnimationMs: 250
    readonly property int keyboardAnimationMs: 250
    // The board archive
    readonly property int scopeInset: 6
    readonly property int shadowHeight: 1
    readonly property int separatorHeight: 1
    readonly property color addButton: "#5aac44"
    readonly property color addButtonText: "white"
    readonly property color whiteButton: "white"
    // A label colour (-1 for one the client does not know, then green ... blue).
    function labelColor(color) {
        const colors = ["#b6bbbf", "#61bd4f", "#f2d600", "#ffab4a", "#eb5a46", "#c377e0", "#0079bf"]
        return colors[color + 1] ?? colors[0]
    }
    // The linter of Qt 6.4 does not see the enumerations of value types: the looks are checked at run time.
    // qmllint disable type property
    function badgeBackground(look) {
        switch (look) {
        case Screens.PNPBadgeView.Complete: return "#61bd4f"
        case Screens.PNPBadgeView.WayOverdue: return "#b04632"
        case Screens.PNPBadgeView.Overdue: return "#eb5a46"
        case Screens.PNPBadgeView.DueSoon: return "#e6c60d"
        case Screens.PNPBadgeView.MemberVoted: return "#d6e6f2"
        default: return "transparent"
        }
    }
    function badgeText(look) {
        return look === Screens.PNPBadgeView.Plain || look === Screens.PNPBadgeView.MemberVoted ? Qt.rgba(100 / 255, 100 / 255, 100 / 255, 1)
                                                                              : "#ffffff"
    }
    // qmllint enable type property

    // The board's header buttons, sidebar and card placeholder
    readonly property color headerButtonText: "white"
    readonly property color headerButtonPressed: Qt.rgba(1, 1, 1, 0.15)
    readonly property color sidebarBackground: "#f4f5f7"
    readonly property color sidebarSectionBackground: "#e2e4e6"
    readonly property color sidebarSectionText: "#4d4d4d"
    readonly property color sidebarShadow: "black"
    readonly property color dongleBackground: "#004f7c"
    readonly property color dongleText: "white"
    readonly property int iconSize: 24
    readonly property int pageControlHeight: 22
    readonly property int keyboardFocusWidth: 3
    readonly property int pageControlSpacing: 8
    readonly property int pageControlDotSize: 8
    readonly property int pageControlPlusSize: 12
    readonly property int progressHeight: 6
    readonly property int sidebarInset: 12
    readonly property int sidebarSectionHeight: 30
    readonly property int sidebarShadowWidth: 6
    readonly property color dragShadow: "black"
    readonly property int liftAnimationMs: 250
    readonly property int activityRowMinimumHeight: 44
    readonly property int activityRowPadding: 8
    readonly property int dongleCornerRadius: 6
    readonly property int spinnerSize: 24
    readonly property int footerHeight: 44
    readonly property int cardPlaceholderWidth: 540
    readonly property int cardPlaceholderHeight: 320
}
