/*
 * Decides for an activity row whether it can be selected, whether it shows a disclosure indicator,
 * and how tall it is. The height comes from `PNPActionView` after any grouped inset is taken off.
 */
#include "PNPActionTableViewCell.h"

#include "PNPAction.h"
#include "PNPActionView.h"
#include "PNPAttachment.h"

namespace PNPActionTableViewCell {

QString defaultReuseIdentifier()
{
    return QStringLiteral("Activity Cell");
}

bool isSelectable(PNPAction *action, SelectionPolicy policy)
{
    switch (policy) {
    case SelectionPolicy::NotOrganizationActions:
        // Every action but an organization's is selectable.
        return action->entityType() != PNPActionEntityTypeOrganization;
    case SelectionPolicy::Never:
        return false;
    case SelectionPolicy::DisplayableAttachments:
        // Requires the attachment flag, an attachment object and a displayable attachment, all
        // three.
        return action->hasAttachment() && action->attachment() && action->attachment()->isDisplayable();
    }
    return false;
}

bool showsDisclosureIndicator(PNPAction *action, SelectionPolicy policy, bool disclosureIndicators)
{
    return disclosureIndicators && isSelectable(action, policy);
}

qreal cellHeightForCellWithAction(PNPAction *action, qreal width, const PNPDateFormatter &dateFormatter,
    const PNPActionCellMetrics &metrics, bool viewIsGrouped)
{
    // Grouped tables take `groupedInset` off each side: a 320-wide table gives the view 300.
    const qreal viewWidth = viewIsGrouped ? width - 2 * groupedInset : width;
    return PNPActionView::heightForWidth(action, viewWidth, dateFormatter, metrics);
}

} // namespace PNPActionTableViewCell
