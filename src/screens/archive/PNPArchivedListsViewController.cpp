/*
 * Loads the board's archived lists once per controller, sorts them by name ignoring case and
 * publishes them as model rows, each marked readonly unless the member may edit the board.
 * Unarchiving a row takes that list out of the held lists and rebuilds the rows. It then sends the
 * change to the service and tells the archive's delegate.
 */
#include "PNPArchivedListsViewController.h"

#include "PNPBoard.h"
#include "PNPBoardArchiveViewController.h"
#include "PNPList.h"
#include "PNPinloom.h"

#include <QCollator>

#include <algorithm>

PNPArchivedListsViewController::PNPArchivedListsViewController(PNPBoardArchiveViewController *archive)
    : PNPViewController(archive)
    , m_archive(archive)
    , m_rows(new PNPArchivedListsModel(this))
{
}

bool PNPArchivedListsViewController::isReadonly() const
{
    // Asked again on each call, so rows built later reflect the member's current rights.
    return !m_archive->board()->isEditableByMember(m_archive->member());
}

void PNPArchivedListsViewController::viewWillAppear(bool animated)
{
    PNPViewController::viewWillAppear(animated);
    // Already loaded: a later appearance shows the held lists and loads nothing.
    if (m_archivedLists)
        return;
    setLoading(true);
    pinloom()->getArchivedListsForBoard(
        m_archive->board(), this, [this](const QList<PNPManagedObject *> &result) { didLoadLists(result); },
        [this](PNPRequest *request, const PNPError &error) {
            setLoading(false);
            handleError(error, request);
        });
}

void PNPArchivedListsViewController::viewWillDisappear(bool animated)
{
    PNPViewController::viewWillDisappear(animated);
    // A load cancelled on the way never answers: the next appearance loads again.
    setLoading(false);
}

void PNPArchivedListsViewController::didLoadLists(const QList<PNPManagedObject *> &result)
{
    QList<PNPList *> lists;
    for (PNPManagedObject *object : result)
        if (auto *list = dynamic_cast<PNPList *>(object))
            lists.append(list);
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // The sort is stable, so lists whose names the collator ranks equal keep the service's order.
    std::stable_sort(lists.begin(), lists.end(), [&collator](const PNPList *a, const PNPList *b) {
        return collator.compare(a->name(), b->name()) < 0;
    });
    m_archivedLists = lists;
    reloadRows();
    // Loading ends only after the rows are in place.
    setLoading(false);
}

void PNPArchivedListsViewController::didTapUnarchiveButton(int row)
{
    // A tap before loading, an out-of-range row or a read-only board does nothing; for example,
    // with 2 lists, row 2 is ignored.
    if (!m_archivedLists || row < 0 || row >= m_archivedLists->size() || isReadonly())
        return;
    PNPList *list = m_archivedLists->takeAt(row);
    reloadRows();
    // The list changes locally and leaves the rows before the service answers; a successful answer
    // does nothing more.
    list->setArchived(false);
    pinloom()->updateList(
        list, this, [](PNPList *) {}, handleErrorBlock());
    if (PNPBoardArchiveViewControllerDelegate *delegate = m_archive->delegate())
        delegate->boardArchiveViewControllerDidUnarchiveList(m_archive, list);
}

void PNPArchivedListsViewController::reloadRows()
{
    const bool readonly = isReadonly();
    QList<PNPArchivedListsModel::Row> rows;
    for (PNPList *list : m_archivedLists.value_or(QList<PNPList *>()))
        rows.append({ list, list->name(), readonly });
    m_rows->setRows(rows);
    emit listsChanged();
}

void PNPArchivedListsViewController::setLoading(bool loading)
{
    if (loading == m_loading)
        return;
    m_loading = loading;
    emit loadingChanged();
}

QString PNPArchivedListsViewController::noListsText()
{
    return QStringLiteral("No archived lists");
}

QString PNPArchivedListsViewController::unarchiveButtonTitle()
{
    return QStringLiteral("Send to Board");
}
