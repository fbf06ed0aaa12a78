#pragma once

#include "PNPActionCellMetrics.h"

#include <QString>

class PNPAction;
class PNPDateFormatter;

// An activity row: its action view, whether it can be chosen, and its height.
namespace PNPActionTableViewCell {

// Which rows can be chosen.
enum class SelectionPolicy {
    NotOrganizationActions = 0, // every action but an organization's
    Never = 1,
    DisplayableAttachments = 2, // actions carrying an attachment that can be shown in the application
};

// In a grouped table the action view sits this far in on either side.
constexpr qreal groupedInset = 10;

QString defaultReuseIdentifier();
bool isSelectable(PNPAction *action, SelectionPolicy policy);
// A selectable row shows the disclosure indicator when the screen asks for it.
bool showsDisclosureIndicator(PNPAction *action, SelectionPolicy policy, bool disclosureIndicators);
qreal cellHeightForCellWithAction(PNPAction *action, qreal width, const PNPDateFormatter &dateFormatter,
    const PNPActionCellMetrics &metrics, bool viewIsGrouped = false);

} // namespace PNPActionTableViewCell
