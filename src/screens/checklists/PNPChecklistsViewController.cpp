/*
 * Builds one row view for each checklist, item and add-item row of the shown card, and positions
 * them all in one vertical stack. reloadData drops every row view, reads the card's checklists and
 * items into the display caches, observes each checklist and creates its views, then lays out once
 * inside a bulk update. layout sets frames from top to bottom and publishes the views through the
 * row models. A layout asked for during a bulk update is only marked pending, and the outermost
 * endBulkUpdates runs it. Appearing reloads the rows and observes the card; disappearing stops the
 * autoscroll and the observations.
 */
#include "PNPChecklistsViewController.h"

#include "PNPAddCheckItemView.h"
#include "PNPCard.h"
#include "PNPCheckItemView.h"
#include "PNPChecklist.h"
#include "PNPChecklistHeaderView.h"
#include "PNPChecklistItem.h"
#include "PNPChecklistRowsModel.h"
#include "PNPIcons.h"
#include "PNPManagedObjectContext.h"
#include "PNPMember.h"
#include "PNPScreensLogging.h"
#include "PNPSorting.h"

PNPChecklistsViewController::PNPChecklistsViewController(PNPCard *card, PNPMember *member, QObject *parent)
    : PNPCardDetailViewController(card, member, parent)
    , m_headerRows(new PNPChecklistRowsModel(this))
    , m_itemRows(new PNPChecklistRowsModel(this))
    , m_addItemRows(new PNPChecklistRowsModel(this))
{
    setTitle(QStringLiteral("Checklists"));
}

PNPChecklistsViewController::~PNPChecklistsViewController() = default;

bool PNPChecklistsViewController::isReadOnly() const
{
    // Every row view is reloaded with this flag, and it also decides whether the add-checklist
    // button is enabled.
    return offline() || !card() || !member() || !member()->canChangePropertiesOfCard(card());
}

QString PNPChecklistsViewController::menuGlyph() const
{
    return PNPIcons::glyph(QStringLiteral("menuButtonDark"));
}

qreal PNPChecklistsViewController::headerInset()
{
    return PNPChecklistHeaderView::leftInset;
}

qreal PNPChecklistsViewController::headerNameHeight()
{
    return PNPChecklistHeaderView::nameRowHeight;
}

qreal PNPChecklistsViewController::checkboxWidth()
{
    return PNPCheckItemView::checkboxWidth;
}

qreal PNPChecklistsViewController::itemMenuWidth()
{
    return PNPCheckItemView::menuButtonWidth;
}

qreal PNPChecklistsViewController::itemButtonHeight()
{
    return PNPCheckItemView::minimumHeight;
}

qreal PNPChecklistsViewController::itemNameFontSize()
{
    return PNPCheckItemView::nameFontSize;
}

QString PNPChecklistsViewController::iconFont() const
{
    return PNPIcons::fontFamily;
}

QString PNPChecklistsViewController::syncErrorMessage()
{
    return QStringLiteral(
        "Slow down there! Pinora needs a moment to collect itself. Please try again in a few seconds.");
}

void PNPChecklistsViewController::saveStore()
{
    QString error;
    // A failed save is only logged; the screen keeps its unsaved state.
    if (!PNPManagedObjectContext::current()->save(&error))
        qCWarning(lcScreens, "Couldn't save: %s", qUtf8Printable(error));
}

// ---- Appearance ----

void PNPChecklistsViewController::viewWillAppear(bool animated)
{
    PNPCardDetailViewController::viewWillAppear(animated);
    reloadData();
    scheduleAutoScroll();
    emit readOnlyChanged();
    observeCard();
}

void PNPChecklistsViewController::viewWillDisappear(bool animated)
{
    PNPCardDetailViewController::viewWillDisappear(animated);
    stopAutoScroll();
    // Observations of the checklists stop here, but the checklist cache is kept; only the item
    // lists are cleared.
    for (PNPChecklist *checklist : std::as_const(m_cachedSortedChecklists))
        stopObserving(checklist);
    stopObservingCard();
    m_cachedSortedCheckItems.clear();
}

void PNPChecklistsViewController::reachabilityActuallyChanged()
{
    const bool readOnly = isReadOnly();
    // Existing row views are reloaded in place rather than rebuilt, and headers reload without
    // animation.
    for (PNPChecklistHeaderView *header : std::as_const(m_checklistsToHeaderViews))
        header->reloadWithReadOnly(readOnly, false);
    for (PNPCheckItemView *view : std::as_const(m_checkItemsToViews))
        view->reloadWithReadOnly(readOnly);
    for (PNPAddCheckItemView *view : std::as_const(m_checklistsToAddViews))
        view->reloadWithReadOnly(readOnly);
    emit readOnlyChanged();
}

// ---- Geometry ----

void PNPChecklistsViewController::setViewport(qreal contentOffset, qreal visibleHeight, qreal topInset)
{
    m_visibleHeight = visibleHeight;
    m_topInset = topInset;
    // Adding 1 keeps qFuzzyCompare usable for offsets at or near zero. Only a real change notifies
    // the view; the visible height and top inset are stored silently.
    if (!qFuzzyCompare(contentOffset + 1, m_contentOffset + 1)) {
        m_contentOffset = contentOffset;
        emit contentOffsetChanged();
    }
}

void PNPChecklistsViewController::setContentOffset(qreal offset)
{
    // Unlike setViewport, this notifies the view even when the offset has not changed.
    m_contentOffset = offset;
    emit contentOffsetChanged();
}

void PNPChecklistsViewController::setBottomInset(qreal inset)
{
    m_bottomInset = inset;
    emit contentOffsetChanged();
}

void PNPChecklistsViewController::setViewWidth(qreal width)
{
    m_viewWidth = width;
    // A layout runs only when the width differs from the last layout's width. The initial −1 makes
    // the first width always lay out.
    if (width != m_widthAtLastLayout)
        layout(false);
}

void PNPChecklistsViewController::beginBulkUpdates()
{
    ++m_bulkUpdateCount;
}

void PNPChecklistsViewController::endBulkUpdates()
{
    // Nested calls are counted. Example: begin, begin, layout(true), end leaves the count at 1 and
    // returns. The second end brings it to 0 and runs layout(true).
    if (--m_bulkUpdateCount > 0 || !m_layoutPending)
        return;
    const bool animated = m_bulkUpdateAnimated;
    m_layoutPending = false;
    m_bulkUpdateAnimated = false;
    layout(animated);
}

void PNPChecklistsViewController::layoutAnimated(bool animated)
{
    layout(animated);
}

void PNPChecklistsViewController::layout(bool animated)
{
    if (m_bulkUpdateCount > 0) {
        m_layoutPending = true;
        // Animation is sticky: if any deferred call asked for animation, the folded layout is
        // animated.
        m_bulkUpdateAnimated = m_bulkUpdateAnimated || animated;
        return;
    }
    m_widthAtLastLayout = m_viewWidth;
    const qreal padding = horizontalPadding();
    // Example: a width of 320 with a padding of 22 gives rows 276 wide at x 22. Item rows are 278
    // wide at x 21.
    const qreal rowWidth = m_viewWidth - 2 * padding;
    qreal y = 0;
    for (PNPChecklist *checklist : std::as_const(m_cachedSortedChecklists)) {
        if (PNPChecklistHeaderView *header = m_checklistsToHeaderViews.value(checklist)) {
            header->setFrame(
                QRectF(padding, y, rowWidth, PNPChecklistHeaderView::height), progressRightPadding());
            y += PNPChecklistHeaderView::height;
        }
        // Item rows reach one point past both sides so that their side borders are hidden.
        for (PNPChecklistItem *item : m_cachedSortedCheckItems.value(checklist)) {
            PNPCheckItemView *view = m_checkItemsToViews.value(item);
            if (!view)
                continue;
            const qreal height = view->heightForRowWidth(rowWidth + 2);
            // The dragged row keeps its current top so it stays under the finger. Its height still
            // advances y, which leaves a gap where it would drop.
            const qreal top = view == m_draggedCheckItemView ? view->frame().y() : y;
            view->setFrame(QRectF(padding - 1, top, rowWidth + 2, height));
            y += height;
        }
        if (PNPAddCheckItemView *add = m_checklistsToAddViews.value(checklist)) {
            add->setFrame(QRectF(padding, y, rowWidth, PNPAddCheckItemView::height));
            y += PNPAddCheckItemView::height;
        }
    }
    // With no checklists, the add-checklist button sits below the empty-state area rather than at
    // 0.
    if (m_cachedSortedChecklists.isEmpty())
        y = noChecklistsHeight;
    m_addChecklistButtonY = y;
    m_contentHeight = y + addChecklistAreaHeight;
    m_layoutAnimated = animated;
    refreshRowsModel();
    emit layoutChanged();
}

void PNPChecklistsViewController::refreshRowsModel()
{
    using Kind = PNPChecklistRowsModel::Kind;
    QList<PNPChecklistRowsModel::Row> headers, items, adds;
    for (PNPChecklist *checklist : std::as_const(m_cachedSortedChecklists)) {
        if (PNPChecklistHeaderView *header = m_checklistsToHeaderViews.value(checklist))
            headers.append({ Kind::Header, header });
        // The dragged row is skipped here and appended last, so it is drawn above every other
        // item.
        for (PNPChecklistItem *item : m_cachedSortedCheckItems.value(checklist))
            if (PNPCheckItemView *view = m_checkItemsToViews.value(item);
                view && view != m_draggedCheckItemView)
                items.append({ Kind::Item, view });
        if (PNPAddCheckItemView *add = m_checklistsToAddViews.value(checklist))
            adds.append({ Kind::AddItem, add });
    }
    if (m_draggedCheckItemView)
        items.append({ Kind::Item, m_draggedCheckItemView.data() });
    m_headerRows->setRows(headers);
    m_itemRows->setRows(items);
    m_addItemRows->setRows(adds);
}

void PNPChecklistsViewController::refreshHeader(PNPChecklist *checklist, bool animated)
{
    if (PNPChecklistHeaderView *header = m_checklistsToHeaderViews.value(checklist))
        header->reloadWithReadOnly(isReadOnly(), animated);
}

void PNPChecklistsViewController::refreshItemView(PNPChecklistItem *item)
{
    if (PNPCheckItemView *view = m_checkItemsToViews.value(item))
        view->reloadWithReadOnly(isReadOnly());
}

void PNPChecklistsViewController::sortChecklists()
{
    // Checklists are ordered by pos, with ties broken by a localized, case-insensitive name
    // comparison.
    m_cachedSortedChecklists
        = sortedBy(m_cachedSortedChecklists, [](const PNPChecklist *a, const PNPChecklist *b) {
              if (a->pos() != b->pos())
                  return a->pos() < b->pos();
              return localizedCaseInsensitiveCompare(a->name(), b->name()) < 0;
          });
}

void PNPChecklistsViewController::sortItems(PNPChecklist *checklist)
{
    auto found = m_cachedSortedCheckItems.find(checklist);
    // A checklist with no cached item list is left alone rather than given an empty one.
    if (found == m_cachedSortedCheckItems.end())
        return;
    *found = sortedBy(
        *found, [](const PNPChecklistItem *a, const PNPChecklistItem *b) { return a->pos() < b->pos(); });
}

// ---- Loading ----

void PNPChecklistsViewController::reloadData()
{
    beginBulkUpdates();
    // This must run before the cache below is replaced, because it stops observing the old
    // checklists listed there.
    removeAllRowViews();
    PNPCard *shown = card();
    m_cachedSortedChecklists = shown ? shown->allChecklists() : QList<PNPChecklist *>();
    for (PNPChecklist *checklist : std::as_const(m_cachedSortedChecklists)) {
        // The items are cached first, because makeChecklistViews builds the item views from this
        // cache.
        m_cachedSortedCheckItems.insert(checklist, checklist->allItems());
        observeChecklist(checklist);
        makeChecklistViews(checklist);
    }
    // Inside the bulk update this only marks the layout pending; endBulkUpdates runs it.
    layout(false);
    endBulkUpdates();
}

void PNPChecklistsViewController::removeAllRowViews()
{
    for (PNPChecklist *checklist : std::as_const(m_cachedSortedChecklists))
        stopObserving(checklist);
    for (QObject *view : m_checklistsToHeaderViews)
        view->deleteLater();
    for (QObject *view : m_checkItemsToViews)
        view->deleteLater();
    for (QObject *view : m_checklistsToAddViews)
        view->deleteLater();
    m_checklistsToHeaderViews.clear();
    m_checkItemsToViews.clear();
    m_checklistsToAddViews.clear();
    m_cachedSortedCheckItems.clear();
    // Any drag in progress is dropped along with its views.
    m_draggedCheckItemView = nullptr;
    m_previousDragChecklist = nullptr;
}

void PNPChecklistsViewController::makeChecklistViews(PNPChecklist *checklist)
{
    const bool readOnly = isReadOnly();
    // Views are parented to the screen, and the hashes map each store object to its view.
    auto *header = new PNPChecklistHeaderView(checklist, this);
    header->reloadWithReadOnly(readOnly, false);
    m_checklistsToHeaderViews.insert(checklist, header);
    for (PNPChecklistItem *item : m_cachedSortedCheckItems.value(checklist))
        makeItemView(item);
    auto *add = new PNPAddCheckItemView(checklist, this);
    add->reloadWithReadOnly(readOnly);
    m_checklistsToAddViews.insert(checklist, add);
}

PNPCheckItemView *PNPChecklistsViewController::makeItemView(PNPChecklistItem *item)
{
    auto *view = new PNPCheckItemView(item, this);
    view->reloadWithReadOnly(isReadOnly());
    m_checkItemsToViews.insert(item, view);
    return view;
}
