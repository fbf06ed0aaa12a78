// The board screen's list operations: the add-list form in the slot after the last column, creating the
// list it names, archiving a list from its column's menu, and showing a list sent back from the archive.
#include "PNPBoard.h"
#include "PNPBoardColumns.h"
#include "PNPBoardViewController.h"
#include "PNPCrashReporter.h"
#include "PNPInternalInconsistencyException.h"
#include "PNPList.h"
#include "PNPManagedObjectContext.h"
#include "PNPPlaceholderData.h"
#include "PNPStrings.h"
#include "PNPUtils.h"
#include "PNPinloom.h"

using namespace Qt::Literals::StringLiterals;

void PNPBoardViewController::createList()
{
    if (m_addingList)
        throw PNPInternalInconsistencyException(u"attempt to create more than one list at once"_s);
    showAddListView();
    scrollToRightAnimated(true);
    m_addListView->becomeFirstResponder();
}

void PNPBoardViewController::showAddListView()
{
    m_addListView->reset();
    m_addingList = true;
    m_addListView->setWidth(listWidth());
    m_addListView->showWithHeight(
        m_addListView->sizeThatFits(listWidth()), PNPUtils::standardAnimationDurationMs);
    emit readOnlyChanged();
    emit layoutChanged();
}

void PNPBoardViewController::hideAddListViewAnimated(bool animated)
{
    m_addingList = false;
    m_addListView->cancel();
    m_addListView->hideAnimated(animated);
    emit readOnlyChanged();
    emit layoutChanged();
}

void PNPBoardViewController::cancelAddListView(PNPAddListView *)
{
    if (m_addingList)
        hideAddListViewAnimated(true);
}

void PNPBoardViewController::shouldAddListView(PNPAddListView *addListView)
{
    // A second Add while the first list is on its way would create it twice.
    if (addListView->state() == PNPAddListView::State::Adding)
        return;
    const QString name = PNPStrings::trim(addListView->text());
    if (name.isEmpty())
        return hideAddListViewAnimated(true);
    addListView->willAddListWithName(name);
    addListView->setHeight(addListView->sizeThatFits(listWidth()), 0);

    auto *list = m_board->managedObjectContext()->insert<PNPList>();
    list->setName(name);
    list->setClosed(false);
    const QList<PNPBoardColumns::ListEntry> &entries = m_columns->listsAndListPlaceholders();
    list->setPos(PNPPlaceholderData::positionBetween(
        entries.isEmpty() ? std::nullopt : std::optional(entries.last().pos()), std::nullopt));
    list->setBoard(m_board);
    list->setIdBoard(m_board->identifier());
    // The service announces the new list on the socket too: held, that message maps onto this list once
    // the answer gave it its identifier, instead of making a second one.
    holdSocket();
    pinloom()->createList(
        list, this, [this, list](PNPList *created) { didCreateList(created, list); },
        [this, list, name](
            PNPRequest *request, const PNPError &error) { didFailToCreateList(list, name, request, error); });
}

void PNPBoardViewController::didCreateList(PNPList *list, PNPList *sentList)
{
    releaseSocket();
    if (list != sentList) {
        PNPCrashReporter::reportHandledException(u"NSInternalInconsistencyException"_s,
            u"createList success callback called with a different list"_s);
        return didFailToCreateList(sentList, sentList->name(), nullptr, PNPError());
    }
    // A reload meanwhile may have given the list its column already; a board that can no longer be shown
    // has no columns.
    if (isViewable() && !m_columns->listViewForList(list))
        m_columns->makeListVisible(list, false);
    hideAddListViewAnimated(false);
}

void PNPBoardViewController::didFailToCreateList(
    PNPList *list, const QString &name, PNPRequest *request, const PNPError &error)
{
    releaseSocket();
    if (m_columns->listViewForList(list))
        m_columns->removeVisibleList(list);
    list->managedObjectContext()->deleteObject(list);
    m_addListView->reset();
    m_addListView->setText(name);
    m_addListView->setHeight(m_addListView->sizeThatFits(listWidth()), 0);
    m_addListView->becomeFirstResponder();
    if (request)
        handleError(error, request);
}

void PNPBoardViewController::archiveList(PNPList *list)
{
    list->setArchived(true);
    m_columns->removeVisibleList(list);
    holdSocket();
    pinloom()->updateList(
        list, this, [this](PNPList *) { releaseSocket(); },
        [this](PNPRequest *request, const PNPError &error) {
            releaseSocket();
            handleError(error, request);
        });
}

void PNPBoardViewController::boardArchiveViewControllerDidUnarchiveList(
    PNPBoardArchiveViewController *, PNPList *list)
{
    if (isViewable() && m_columns && !m_columns->listViewForList(list))
        m_columns->makeListVisible(list, true);
}

QString PNPBoardViewController::archiveOfflineAlertTitle()
{
    return u"Offline"_s;
}

QString PNPBoardViewController::archiveOfflineAlertMessage()
{
    return u"Pinora cannot load the archive while offline."_s;
}
