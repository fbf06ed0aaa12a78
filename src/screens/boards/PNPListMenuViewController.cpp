/*
 * Builds the list menu around its list and passes the archive button's tap to the delegate, if one
 * is still set.
 */
#include "PNPListMenuViewController.h"

#include "PNPList.h"

PNPListMenuViewController::PNPListMenuViewController(PNPList *list, QObject *parent)
    : PNPViewController(parent)
    , m_list(list)
{
}

void PNPListMenuViewController::didTapArchiveListButton()
{
    if (m_delegate)
        m_delegate->shouldArchiveListForListMenuViewController(this);
}

QString PNPListMenuViewController::archiveListButtonTitle()
{
    return QStringLiteral("Archive List");
}
