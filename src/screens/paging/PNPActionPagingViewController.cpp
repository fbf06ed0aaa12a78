/*
 * Supplies the action-specific parts of the paging screen: pages are mapped as actions, a row
 * lookup is checked against the rows already built, and a link tapped in a sentence is checked by
 * the link router against the site's web host before the shared URL opener opens it.
 */
#include "PNPActionPagingViewController.h"

#include "PNPAction.h"
#include "PNPInternalInconsistencyException.h"
#include "PNPScreenContext.h"
#include "PNPUrlOpener.h"
#include "PNPinloom.h"

PNPActionPagingViewController::PNPActionPagingViewController(QObject *parent)
    : PNPPagingViewController(parent)
{
}

const PNPEntityDescription &PNPActionPagingViewController::submodelClass() const
{
    return PNPAction::entityDescription();
}

PNPAction *PNPActionPagingViewController::actionForRow(int row)
{
    const QList<PNPAction *> &rows = submodels();
    // A negative row or one past the end throws instead of returning a null action.
    if (row < 0 || row >= rows.size())
        throw PNPInternalInconsistencyException(QStringLiteral("indexPath.section == self.contentSection"));
    return rows.at(row);
}

bool PNPActionPagingViewController::openLinkInSentence(const QUrl &url)
{
    // Only the host of the site's base address is passed, so the router compares hosts, not whole
    // addresses.
    const QString webHost = QUrl(pinloom()->siteBaseUrl()).host();
    if (!PNPActionLinkRouter::shouldFollowLink(
            url, PNPActionLinkRouter::LinkKind::Link, webHost, &m_actionViewDelegate))
        return false;
    // Reached only when the router says to follow the link.
    PNPScreenContext::shared().urlOpener->openUrl(url);
    return true;
}
