import QtQuick
import QtQuick.Controls

// The title over a group of form rows.
Label {
    topPadding: PNPTheme.spacingLarge
    bottomPadding: PNPTheme.spacingSmall
    leftPadding: PNPTheme.spacingLarge
    font.pixelSize: PNPTheme.footnoteSize
    color: PNPTheme.secondaryText
}
