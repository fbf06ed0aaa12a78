/*
 * Maps each card screen mode to its bar buttons; editing modes get titles and a bold right button.
 */
#include "PNPCardScreenMode.h"

namespace PNPCardScreenMode {

BarButtons barButtonsForMode(Mode mode)
{
    switch (mode) {
    case EditingName:
        return { QStringLiteral("Cancel"), {}, QStringLiteral("Done"), {}, true };
    case WritingComment:
        return { QStringLiteral("Cancel"), {}, QStringLiteral("Add"), {}, true };
    case Viewing:
        break;
    }
    // Viewing and any unlisted value land here.
    return { {}, QStringLiteral("closeButtonDark"), {}, QStringLiteral("menuButtonDark"), false };
}

} // namespace PNPCardScreenMode
