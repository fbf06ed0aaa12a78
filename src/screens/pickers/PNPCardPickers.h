#pragma once

#include <QString>

class PNPCard;
class PNPMember;
class PNPViewController;

namespace PNPCardPickers {

// The picker the phone card screen pushes for a detail row ("labels", "members", "due"), on the card
// screen's background; none for other rows.
PNPViewController *phonePickerForDetail(const QString &key, PNPCard *card, PNPMember *member);

// A picker pushed over another screen shows its container's bar (the card screen below draws its own);
// in a popover it has none.
void showBarWhenPushed(PNPViewController *picker);

} // namespace PNPCardPickers
