/*
 * Drives the paged loading of a model's history into the row model. submodels() builds the rows
 * from the store once; the load methods set a loading flag through beginLoadingAnimated, note the
 * oldest stored date and request a page through pinloom; the reply ends in didLoadSubmodels or
 * didFailLoad, which clear the flag, change the rows and call the subclass hooks. Only one load
 * runs at a time, and any call in the wrong state throws PNPInternalInconsistencyException. Every
 * flag change is followed by pagingStateChanged for the bound properties.
 */
#include "PNPPagingViewController.h"

#include "PNPAction.h"
#include "PNPInternalInconsistencyException.h"
#include "PNPModelWithSubmodels.h"
#include "PNPScreensLogging.h"
#include "PNPSubmodelListModel.h"
#include "PNPinloom.h"

namespace {
// Broken paging rules throw rather than continue in a wrong state.
void require(bool condition, const char *what)
{
    if (!condition)
        throw PNPInternalInconsistencyException(QString::fromLatin1(what));
}

// Objects of any other class in a reply are dropped without notice.
QList<PNPAction *> actionsOf(const QList<PNPManagedObject *> &objects)
{
    QList<PNPAction *> actions;
    for (PNPManagedObject *object : objects)
        if (auto *action = dynamic_cast<PNPAction *>(object))
            actions.append(action);
    return actions;
}
} // namespace

PNPPagingViewController::PNPPagingViewController(QObject *parent)
    : PNPViewController(parent)
    , m_rows(new PNPSubmodelListModel(this))
{
}

PNPPagingViewController::~PNPPagingViewController() = default;

const QList<PNPAction *> &PNPPagingViewController::submodels()
{
    // Built once; only reloadCachedSubmodels clears the flag so the next call rebuilds.
    if (!m_rowsBuilt) {
        m_rowsBuilt = true;
        PNPManagedObject *shown = model();
        // With no model shown, the rows start empty.
        m_rows->resetActions(
            shown ? PNPModelWithSubmodels(shown).contiguousSubmodels() : QList<PNPAction *>());
    }
    return m_rows->actions();
}

PNPSubmodelListModel *PNPPagingViewController::submodelRows()
{
    // Builds the rows first, so a view bound to the model sees the stored history.
    submodels();
    return m_rows;
}

std::optional<QDateTime> PNPPagingViewController::modelDateOldest() const
{
    PNPManagedObject *shown = model();
    if (!shown)
        return std::nullopt;
    const QDateTime oldest = PNPModelWithSubmodels(shown).dateOldestSubmodel();
    // An invalid date means the store holds no history for the model.
    return oldest.isValid() ? std::optional<QDateTime>(oldest) : std::nullopt;
}

void PNPPagingViewController::viewDidLoad()
{
    PNPViewController::viewDidLoad();
    m_mightBeMore = true;
    emit pagingStateChanged();
}

void PNPPagingViewController::viewWillDisappear(bool animated)
{
    // A request still out is cancelled, which ends in didFailLoad and the fail hooks before the
    // base class runs.
    if (isLoadingSubmodels())
        cancelLoadingSubmodels();
    PNPViewController::viewWillDisappear(animated);
}

void PNPPagingViewController::reloadCachedSubmodels()
{
    if (isLoadingSubmodels())
        cancelLoadingSubmodels();
    m_mightBeMore = true;
    m_previousDateOldestSubmodel.reset();
    m_hasLoadedFirstPage = false;
    m_rowsBuilt = false;
    // Rows emptied now; with m_rowsBuilt false the next submodels() call rebuilds them from the
    // store.
    m_rows->resetActions({});
    emit pagingStateChanged();
}

void PNPPagingViewController::beginLoadingAnimated(bool animated, bool first)
{
    require(!isLoadingSubmodels(), "!self.isLoadingSubmodels");
    m_loadingFirstPage = first;
    m_loadingNextPage = !first;
    // The oldest stored date before the request lets didLoadSubmodels tell whether the reply
    // joined the existing rows.
    m_previousDateOldestSubmodel = modelDateOldest();
    emit pagingStateChanged();
    if (first)
        didBeginLoadingFirstPageOfSubmodelsAnimated(animated);
    else
        didBeginLoadingNextPageOfSubmodelsAnimated(animated);
}

void PNPPagingViewController::loadFirstPageOfSubmodelsAnimated(bool animated)
{
    submodels(); // the stored history shows before the request
    beginLoadingAnimated(animated, true);
    loadPage(false);
}

void PNPPagingViewController::loadNextPageOfSubmodelsAnimated(bool animated)
{
    require(m_hasLoadedFirstPage, "self.hasLoadedFirstPageOfSubmodels");
    beginLoadingAnimated(animated, false);
    // No stored history means no date to page from: the load finishes at once with an empty page,
    // which is short, so paging ends.
    if (!modelDateOldest()) {
        didLoadSubmodels({});
        return;
    }
    loadPage(true);
}

void PNPPagingViewController::loadPage(bool more)
{
    // Taken before the request so the failure lambda owns its own copy.
    const PNPErrorBlock reportFailure = handleErrorBlock();
    pinloom()->loadSubmodelsForModel(
        model(), submodelClass(), submodelsUrlForCount(pageSize, more), pageSize, more, this,
        [this](const QList<PNPManagedObject *> &page) { didLoadSubmodels(actionsOf(page)); },
        [this, reportFailure](PNPRequest *request, const PNPError &error) {
            // The flags are cleared and the fail hooks run before the error is reported.
            didFailLoad();
            reportFailure(request, error);
        });
}

void PNPPagingViewController::didLoadSubmodels(const QList<PNPAction *> &page)
{
    require(isLoadingSubmodels(), "self.isLoadingSubmodels");
    // Ensures the rows exist before inserting.
    submodels();
    if (m_loadingNextPage) {
        m_loadingNextPage = false;
        // Older history goes after the last row.
        m_rows->insertActions(int(m_rows->actions().size()), page);
        // A short page ends paging: 7 actions against a page size of 10 sets m_mightBeMore false.
        if (page.size() < pageSize)
            m_mightBeMore = false;
        m_previousDateOldestSubmodel.reset();
        emit pagingStateChanged();
        didFinishLoadingNextPageOfSubmodelsAnimated(true);
        return;
    }
    require(m_loadingFirstPage, "self.loadingFirstPageOfSubmodels");
    m_loadingFirstPage = false;
    m_hasLoadedFirstPage = true;
    const std::optional<QDateTime> oldest = modelDateOldest();
    // If the oldest stored date was 9:00 before the request and is still 9:00, the page is new
    // history and goes on top; otherwise the rows are replaced by the page.
    if (m_previousDateOldestSubmodel && oldest && *m_previousDateOldestSubmodel == *oldest) {
        prependSubmodels(page);
    } else {
        m_rows->resetActions(page);
        if (page.size() < pageSize)
            m_mightBeMore = false;
    }
    m_previousDateOldestSubmodel.reset();
    emit pagingStateChanged();
    didFinishLoadingFirstPageOfSubmodelsAnimated(true);
}

void PNPPagingViewController::prependSubmodels(const QList<PNPAction *> &actions)
{
    submodels();
    m_rows->insertActions(0, actions);
}

void PNPPagingViewController::didChangeSubmodel(PNPAction *action)
{
    // indexOf gives -1 for an action not shown, which is only logged.
    const qsizetype row = submodels().indexOf(action);
    if (row < 0) {
        qCWarning(lcScreens) << "no idea what you're talking about";
        return;
    }
    m_rows->reloadRow(int(row));
}

void PNPPagingViewController::didFailLoad()
{
    // A first-page load is checked first; otherwise a next-page load must be running or it throws.
    if (m_loadingFirstPage) {
        m_previousDateOldestSubmodel.reset();
        m_loadingFirstPage = false;
        emit pagingStateChanged();
        didFailLoadingFirstPageOfSubmodelsAnimated(true);
        return;
    }
    require(m_loadingNextPage, "self.loadingNextPageOfSubmodels");
    m_loadingNextPage = false;
    emit pagingStateChanged();
    didFailLoadingNextPageOfSubmodelsAnimated(true);
}

void PNPPagingViewController::cancelLoadingSubmodels()
{
    require(isLoadingSubmodels(), "self.isLoadingSubmodels");
    // Only this screen's GET requests are cancelled, and the cancellation is then handled as a
    // failed load.
    pinloom()->cancelOutstandingRequestsForRequestor(this, PNPRequestMethod::Get);
    didFailLoad();
}
