/*
 * Maps artwork names to single characters of the icon font through a fixed lookup table.
 */
#include "PNPIcons.h"

#include <QHash>

namespace PNPIcons {

QString glyph(const QString &artworkName)
{
    // The table is built once, on the first call; C++ builds function-local statics exactly once,
    // even across threads. Several names share one character: the grey and white variants differ
    // only in the tint the views apply, and the disabled checkbox names draw the same character as
    // the enabled ones. Some keys carry a ".png" ending and some carry none. The lookup is exact
    // and case-sensitive, so "checklist-grey" without its ending is not found.
    static const QHash<QString, QChar> glyphs {
        { QStringLiteral("attachment-grey.png"), QChar(0xe226) }, // attach_file
        { QStringLiteral("checklist-grey.png"), QChar(0xe834) }, // check_box
        { QStringLiteral("checklist-white.png"), QChar(0xe834) },
        { QStringLiteral("comment-grey.png"), QChar(0xe0cb) }, // chat_bubble_outline
        { QStringLiteral("description-grey.png"), QChar(0xe8d2) }, // subject
        { QStringLiteral("due-date-grey.png"), QChar(0xe8b5) }, // schedule
        { QStringLiteral("due-date-white.png"), QChar(0xe8b5) },
        { QStringLiteral("caselog-grey.png"), QChar(0xe868) }, // bug_report
        { QStringLiteral("vote-grey.png"), QChar(0xe8dc) }, // thumb_up
        { QStringLiteral("archive-grey.png"), QChar(0xe149) }, // archive
        { QStringLiteral("subscribe-grey.png"), QChar(0xe8f4) }, // visibility
        { QStringLiteral("back-white.png"), QChar(0xe5cb) }, // chevron_left
        { QStringLiteral("archive-white.png"), QChar(0xe149) }, // archive
        { QStringLiteral("unarchive-grey.png"), QChar(0xe169) }, // unarchive
        { QStringLiteral("sidebar-dongle.png"), QChar(0xe5cb) }, // chevron_left
        { QStringLiteral("closeButtonDark"), QChar(0xe5cd) }, // close
        { QStringLiteral("menuButtonDark"), QChar(0xe5d4) }, // more_vert
        { QStringLiteral("cardBackDetailsExpandIcon"), QChar(0xe5cf) }, // expand_more
        { QStringLiteral("cardBackDetailsCollapseIcon"), QChar(0xe5ce) }, // expand_less
        { QStringLiteral("label-grey.png"), QChar(0xe892) }, // label
        { QStringLiteral("member-grey.png"), QChar(0xe7fd) }, // person
        { QStringLiteral("zoomInIcon"), QChar(0xe8ff) }, // zoom_in
        { QStringLiteral("zoomOutIcon"), QChar(0xe900) }, // zoom_out
        { QStringLiteral("pageControlPlus"), QChar(0xe145) }, // add
        { QStringLiteral("checkboxChecked.png"), QChar(0xe834) }, // check_box
        { QStringLiteral("checkboxCheckedDisabled.png"), QChar(0xe834) },
        { QStringLiteral("checkboxUnchecked.png"), QChar(0xe835) }, // check_box_outline_blank
        { QStringLiteral("checkboxUncheckedDisabled.png"), QChar(0xe835) },
        { QStringLiteral("checkmark"), QChar(0xe5ca) }, // check
        { QStringLiteral("private-color.png"), QChar(0xe897) }, // lock
        { QStringLiteral("org-color.png"), QChar(0xe7ef) }, // group
        { QStringLiteral("public-color.png"), QChar(0xe80b) }, // public
        { QStringLiteral("dropbox-logo-icon-large.png"), QChar(0xe2bd) }, // cloud
        { QStringLiteral("google-drive-icon-large.png"), QChar(0xe2c2) }, // cloud_queue
        { QStringLiteral("attachmentMenuButton"), QChar(0xe5d3) }, // more_horiz
    };
    const auto found = glyphs.constFind(artworkName);
    // An unknown name gives an empty string, which callers test with isEmpty(). A known name gives
    // a one-character string.
    return found == glyphs.constEnd() ? QString() : QString(*found);
}

} // namespace PNPIcons
