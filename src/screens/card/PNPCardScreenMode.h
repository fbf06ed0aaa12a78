#pragma once

#include <QString>

// What the phone card screen is doing, and the navigation bar buttons of each mode.
namespace PNPCardScreenMode {

enum Mode { EditingName = 0, WritingComment = 1, Viewing = 2 };

struct BarButtons {
    QString leftTitle;
    QString leftImage;
    QString rightTitle;
    QString rightImage;
    bool rightBold = false;
    bool operator==(const BarButtons &) const = default;
};

// Editing: "Cancel" and a bold "Done" (name) or "Add" (comment); viewing: the close and menu images.
BarButtons barButtonsForMode(Mode mode);

} // namespace PNPCardScreenMode
