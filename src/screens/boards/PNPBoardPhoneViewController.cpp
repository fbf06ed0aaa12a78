/*
 * Drives the phone board's two zoom levels on top of the shared board controller, with
 * m_zoomedOut, m_headerHidden and m_paging as its state. Each change to that state ends in
 * applyColumnAreaGeometry, which gives the column area's size to the base class, or in
 * checkPaging; both emit the signals the QML properties read. Zoom changes come from title,
 * background, list-name and zoom-in taps and from adding a card, while rotation and drags rerun
 * the header and paging checks. Paging arithmetic and frames come from PNPBoardPhoneGeometry. The
 * shown page is kept across list changes by willChangeNumberOfLists followed by
 * didChangeNumberOfLists.
 */
#include "PNPBoardPhoneViewController.h"

#include "PNPAction.h"
#include "PNPActionSheetPresenter.h"
#include "PNPBoardArchivePhoneViewController.h"
#include "PNPBoardColumns.h"
#include "PNPBoardDragController.h"
#include "PNPBoardHeaderLayout.h"
#include "PNPBoardPhoneGeometry.h"
#include "PNPBoardSidebar.h"
#include "PNPCardViewController.h"
#include "PNPDeviceProfile.h"
#include "PNPIcons.h"
#include "PNPList.h"
#include "PNPListMenuViewController.h"
#include "PNPListView.h"
#include "PNPModalNavigationController.h"
#include "PNPScreenContext.h"

namespace Geometry = PNPBoardPhoneGeometry;

namespace {
// Null when no screen context is current; callers then fall back to portrait, the phone preset
// size, a 20-point status bar and no system version.
PNPDeviceProfile *device()
{
    PNPScreenContext *context = PNPScreenContext::current();
    return context ? context->device : nullptr;
}
} // namespace

PNPBoardPhoneViewController::PNPBoardPhoneViewController(PNPBoard *board, PNPMember *member, QObject *parent)
    : PNPBoardViewController(board, member, parent)
{
}

void PNPBoardPhoneViewController::viewDidLoad()
{
    PNPBoardViewController::viewDidLoad();
    connect(columns(), &PNPBoardColumns::listNameTapped, this,
        &PNPBoardPhoneViewController::listViewDidTapListName);
    connect(sidebar(), &PNPBoardSidebar::positionChanged, this, &PNPBoardPhoneViewController::coverChanged);
    connect(
        this, &PNPBoardViewController::columnAreaScrolled, this, &PNPBoardPhoneViewController::pagesChanged);
    connect(this, &PNPBoardViewController::columnsChanged, this, &PNPBoardPhoneViewController::pagesChanged);
    connect(this, &PNPBoardViewController::viewableChanged, this,
        &PNPBoardPhoneViewController::phoneLayoutChanged);
    // Without a device profile no rotation is observed, so the layout stays as first computed.
    if (PNPDeviceProfile *profile = device())
        connect(profile, &PNPDeviceProfile::windowSizeChanged, this, &PNPBoardPhoneViewController::didRotate);
    // The visible size is set for the zoomed-in start before switching to the overview.
    applyColumnAreaGeometry();
    // m_zoomedOut starts false, so this is no no-op: the board opens in the overview and gets its
    // first paging check.
    setZoomedOut(true, false);
}

void PNPBoardPhoneViewController::viewWillAppear(bool animated)
{
    PNPBoardViewController::viewWillAppear(animated);
    // The header may have to go if the screen appears in landscape or while a card is being added.
    checkHeader();
}

// ---- Metrics ----

bool PNPBoardPhoneViewController::isPortrait() const
{
    PNPDeviceProfile *profile = device();
    return !profile || profile->isPortrait();
}

QSizeF PNPBoardPhoneViewController::viewSize() const
{
    PNPDeviceProfile *profile = device();
    return profile ? QSizeF(profile->windowSize())
                   : QSizeF(PNPDeviceProfile::presetWindowSize(PNPDeviceProfile::Idiom::Phone));
}

qreal PNPBoardPhoneViewController::listWidth() const
{
    // The platform measures the application frame in the device's portrait coordinates: its width is the
    // screen's short side, less the status bar that runs along it in landscape.
    const QSizeF view = viewSize();
    const qreal statusBar = device() ? device()->statusBarHeight() : 20;
    const qreal shortSide = qMin(view.width(), view.height());
    // In landscape the short side less the status bar is the application frame's width, and
    // Geometry::listWidth adds the bar back: with a short side of 320 and a 20-point bar, 300 + 20
    // − 44 − 20 = 256, the same as in portrait.
    return isPortrait() ? Geometry::listWidth(shortSide, statusBar, true)
                        : Geometry::listWidth(shortSide - statusBar, statusBar, false);
}

QMarginsF PNPBoardPhoneViewController::padding() const
{
    const QString version = device() ? device()->systemVersion() : QString();
    return Geometry::padding(m_zoomedOut, isAddingCard(), isPortrait(), version);
}

qreal PNPBoardPhoneViewController::maxListNameHeight() const
{
    return Geometry::maxListNameHeight;
}

qreal PNPBoardPhoneViewController::titleButtonIconWidth() const
{
    return Geometry::titleButtonIconWidth;
}

qreal PNPBoardPhoneViewController::cardFrameScrollInsetX() const
{
    return m_zoomedOut ? 0 : Geometry::zoomedInCardFrameScrollInsetX;
}

qreal PNPBoardPhoneViewController::horizontalAutoscrollDecay() const
{
    const qreal decay = PNPBoardViewController::horizontalAutoscrollDecay();
    return m_zoomedOut ? decay : decay / 2;
}

bool PNPBoardPhoneViewController::isAddingCard() const
{
    return columns() && columns()->numberOfListViewsAddingCards() > 0;
}

// ---- Zoom levels ----

qreal PNPBoardPhoneViewController::columnAreaScale() const
{
    return m_zoomedOut ? Geometry::zoomedOutScale : 1;
}

qreal PNPBoardPhoneViewController::headerBottom() const
{
    // With the header hidden the column area starts at the view's top.
    return m_headerHidden ? 0 : header()->height();
}

QRectF PNPBoardPhoneViewController::scrollViewFrame() const
{
    return Geometry::scrollViewFrame(m_zoomedOut, headerBottom(), viewSize());
}

QSizeF PNPBoardPhoneViewController::columnAreaBounds() const
{
    // The frame holds the scaled size, so dividing by 0.6 in the overview gives the content it
    // shows: a 300-wide frame covers 500 points of columns.
    return scrollViewFrame().size() / columnAreaScale();
}

QRectF PNPBoardPhoneViewController::hitFrameInSuperview() const
{
    // An empty rect in the overview, where the area's own frame takes the touches.
    return usesCustomHitFrame() ? Geometry::hitFrame(headerBottom(), viewSize()) : QRectF();
}

void PNPBoardPhoneViewController::applyColumnAreaGeometry()
{
    const QSizeF bounds = columnAreaBounds();
    // The base class gets the size in content units, not view points.
    setVisibleWidth(bounds.width());
    setVisibleHeight(bounds.height());
    emit phoneLayoutChanged();
}

void PNPBoardPhoneViewController::setZoomedOut(bool zoomedOut, bool animated)
{
    if (zoomedOut == m_zoomedOut)
        return;
    // Read before the flag changes, so it is the width at the old level.
    const qreal oldWidth = columnAreaBounds().width();
    m_zoomedOut = zoomedOut;
    m_lastChangeAnimated = animated;
    // Editing is cancelled before the layout changes under it.
    cancelEditing();
    if (columns())
        columns()->setNameTapRenames(!zoomedOut);
    emit zoomChanged();
    emit headerChanged(); // the title's icon
    applyColumnAreaGeometry();
    // Only zooming out recentres: with an old width of 300 and a new one of 500, offset 800
    // becomes 800 + 150 − 250 = 700. On zooming in the offset is left to checkPaging or the
    // caller.
    if (zoomedOut)
        setContentOffsetX(
            Geometry::offsetKeepingCentre(columnAreaOffset(), oldWidth, columnAreaBounds().width()),
            animated);
    checkPaging(animated);
    // The override also emits pagesChanged.
    updateReadOnlyStatusAnimated(false);
}

QString PNPBoardPhoneViewController::titleButtonGlyph() const
{
    return PNPIcons::glyph(m_zoomedOut ? QStringLiteral("zoomInIcon") : QStringLiteral("zoomOutIcon"));
}

// ---- Paging ----

bool PNPBoardPhoneViewController::scrollViewShouldPage() const
{
    // checkPaging rereads this at drag start and end, on rotation and on each zoom change.
    return !drags()->isDraggingCardsOrLists() && !m_zoomedOut && isPortrait();
}

void PNPBoardPhoneViewController::checkPaging(bool animated)
{
    m_paging = scrollViewShouldPage();
    if (m_paging) {
        // Turning paging on snaps an offset between pages to the nearest page, and scrolls nothing
        // if it already sits on one.
        const qreal page = nearestPageToContentOffset(columnAreaOffset());
        if (page != columnAreaOffset())
            setContentOffsetX(page, animated);
    }
    emit phoneLayoutChanged();
    emit pagesChanged();
}

qreal PNPBoardPhoneViewController::nearestPageToContentOffset(qreal x) const
{
    // A page is the column area's content width, which zoomed in is one column.
    return Geometry::nearestPage(x, columnAreaBounds().width(), contentWidth());
}

void PNPBoardPhoneViewController::didEndScrolling(qreal x)
{
    // When not paging, the offset where the member let go stands.
    if (m_paging)
        setContentOffsetX(nearestPageToContentOffset(x), true);
}

void PNPBoardPhoneViewController::didScrollWheelSideways(qreal delta)
{
    if (!m_paging)
        return PNPBoardViewController::didScrollWheelSideways(delta);
    const qreal page = columnAreaBounds().width();
    // A positive delta goes back a page; the target is snapped and clamped, so the first and last
    // pages hold.
    setContentOffsetX(nearestPageToContentOffset(columnAreaOffset() + (delta > 0 ? -page : page)), true);
}

int PNPBoardPhoneViewController::numberOfPages() const
{
    // Placeholders count as pages too.
    const int lists = columns() ? int(columns()->listsAndListPlaceholders().size()) : 0;
    return Geometry::numberOfPages(lists, canAddLists());
}

int PNPBoardPhoneViewController::currentPage() const
{
    // Rounded, so the indicator switches once the offset is past half a page.
    return Geometry::currentPage(columnAreaOffset(), columnAreaBounds().width());
}

QString PNPBoardPhoneViewController::pageControlPlusGlyph()
{
    return PNPIcons::glyph(QStringLiteral("pageControlPlus"));
}

void PNPBoardPhoneViewController::willChangeNumberOfLists()
{
    // In the overview nothing pages, so nothing is recorded.
    if (m_zoomedOut || !columns())
        return;
    const int page = currentPage();
    const QList<PNPBoardColumns::ListEntry> &entries = columns()->listsAndListPlaceholders();
    // A page past the last entry is the add-list page, which has no list.
    m_currentCenteredList = page >= 0 && page < entries.size() ? entries.at(page).list : nullptr;
    m_addListPageCentered = page >= entries.size();
}

void PNPBoardPhoneViewController::didChangeNumberOfLists()
{
    if (PNPList *list = m_currentCenteredList) {
        // If the list has gone or lost its column the offset stays; only the fields are reset.
        if (const int index = columns()->indexForList(list); index >= 0 && columns()->listViewForList(list))
            setContentOffsetX(nearestPageToContentOffset(frameForListViewAtIndex(index).left()), true);
    }
    m_currentCenteredList = nullptr;
    m_addListPageCentered = false;
    emit pagesChanged();
}

// ---- Header ----

void PNPBoardPhoneViewController::checkHeader()
{
    const bool hidden = isAddingCard() || !isPortrait();
    // Nothing happens unless the hidden state flips, so the column area is not resized needlessly.
    if (hidden == m_headerHidden)
        return;
    m_headerHidden = hidden;
    applyColumnAreaGeometry();
}

void PNPBoardPhoneViewController::didChangeAddingCards()
{
    // Adding a card needs full-size columns; when adding ends the level is not changed back.
    if (isAddingCard())
        setZoomedOut(false, true);
    checkHeader();
    emit layoutChanged(); // the paddings follow
}

// ---- Taps ----

void PNPBoardPhoneViewController::didTapBoardTitle()
{
    setZoomedOut(!m_zoomedOut, true);
}

void PNPBoardPhoneViewController::didTapBackground(qreal contentX)
{
    // Taken before the base class handles the tap, so the choice below depends on the state the
    // tap was made in.
    const bool wasAddingCard = isAddingCard();
    PNPBoardViewController::didTapBackground(contentX);
    if (m_zoomedOut) {
        // Unanimated so that the offset below uses the zoomed-in width: a tap at contentX 900 with
        // 300-wide bounds asks for 750, and 2.5 pages rounds to 3, giving 900.
        setZoomedOut(false, false);
        // The tapped column comes to the screen.
        setContentOffsetX(nearestPageToContentOffset(contentX - columnAreaBounds().width() / 2), true);
    } else if (!wasAddingCard) {
        setZoomedOut(true, true);
    }
}

void PNPBoardPhoneViewController::listViewDidTapListName(PNPListView *listView)
{
    if (!m_zoomedOut)
        return; // the columns rename the list
    setZoomedOut(false, true);
    scrollToList(listView->list(), false);
}

void PNPBoardPhoneViewController::didTapListZoomInButton(PNPListView *listView, qreal y)
{
    setZoomedOut(false, true);
    scrollToList(listView->list(), false);
    // The touched part of the column's cards comes into view.
    makeTableRectVisible(listView, y - 100, 200);
}

void PNPBoardPhoneViewController::didSelectActionRow(int row)
{
    // Card and list actions move the sidebar out of the way before they run.
    if (PNPAction *action = actionForRow(row); action && (action->isCardAction() || action->isListAction()))
        sidebar()->hideSidebarAnimated(true);
    PNPBoardViewController::didSelectActionRow(row);
}

void PNPBoardPhoneViewController::didTapViewThatCoversTheBoardWhenTheSidebarIsVisible()
{
    sidebar()->hideSidebarAnimated(true);
}

qreal PNPBoardPhoneViewController::coverOpacity() const
{
    return Geometry::coverOpacity(sidebar()->revealedAmount(), sidebar()->panelWidth());
}

// ---- What the level allows ----

bool PNPBoardPhoneViewController::canAddLists() const
{
    // The add-list page and its plus dot exist only zoomed in.
    return PNPBoardViewController::canAddLists() && !m_zoomedOut;
}

bool PNPBoardPhoneViewController::canAddCardsToListViews() const
{
    return isPortrait() && PNPBoardViewController::canAddCardsToListViews();
}

void PNPBoardPhoneViewController::updateReadOnlyStatusAnimated(bool animated)
{
    PNPBoardViewController::updateReadOnlyStatusAnimated(animated);
    // The page indicator rereads its count and plus, which rest on canAddLists.
    emit pagesChanged();
}

void PNPBoardPhoneViewController::didRotate()
{
    // The order matters: the header sets the frame's top, the frame sets the page width, and
    // paging then snaps to it.
    updateReadOnlyStatusAnimated(false);
    checkHeader();
    applyColumnAreaGeometry();
    checkPaging(false);
}

// ---- Layout operations ----

void PNPBoardPhoneViewController::scrollToList(PNPList *list, bool animated)
{
    setScrolledToList(list);
    const int index = columns() ? columns()->indexForList(list) : -1;
    if (index < 0)
        return;
    // Paging here depends only on level and orientation, not on drags: zoomed in and in portrait
    // the list's page is the bounds' width times the index, so index 2 at 300 gives 600.
    setContentOffsetX(Geometry::offsetToShowList(index, listWidth(), padding().left(),
                          columnAreaBounds().width(), contentWidth(), !m_zoomedOut && isPortrait()),
        animated);
}

void PNPBoardPhoneViewController::scrollToRightAnimated(bool animated)
{
    // The view keeps the offset within the content.
    emit scrollRequested(contentWidth(), animated);
}

void PNPBoardPhoneViewController::listViewShouldShowMenu(PNPListView *listView)
{
    // Cleared by the completion whichever button is chosen.
    m_listViewForMenu = listView;
    PNPActionSheet sheet;
    sheet.buttons
        = QStringList { PNPListMenuViewController::archiveListButtonTitle(), QStringLiteral("Cancel") };
    sheet.destructiveButtonIndex = 0;
    sheet.cancelButtonIndex = 1;
    // The list is held by a store reference rather than through the list view, so the archive is
    // skipped if the list has gone or was archived in the meantime.
    sheet.completion = [this, list = PNPStoreReference<PNPList>(listView->list())](int buttonIndex) {
        m_listViewForMenu = nullptr;
        // Button 0 is the archive button.
        if (PNPList *shown = list; buttonIndex == 0 && shown && !shown->isArchived())
            archiveList(shown);
    };
    PNPScreenContext::shared().actionSheets->showActionSheet(std::move(sheet));
}

void PNPBoardPhoneViewController::didTapArchiveButton()
{
    // Offline the archive does not open; an alert is shown instead.
    if (offline())
        return showAlert(archiveOfflineAlertTitle(), archiveOfflineAlertMessage());
    auto *archive = new PNPBoardArchivePhoneViewController(board(), member());
    archive->setDelegate(this);
    presentOverBoard(archive, 1);
}

void PNPBoardPhoneViewController::presentOverBoard(PNPViewController *screen, int modalStyle)
{
    // Editing ends before the modal covers the board.
    cancelEditing();
    presentViewController(
        new PNPModalNavigationController(screen, modalStyle), PNPPresentationStyle::FullScreen, true);
}

bool PNPBoardPhoneViewController::shouldListViewsMakeRoomForKeyboard() const
{
    PNPScreenContext *context = PNPScreenContext::current();
    const bool presenting = context && context->presenter && navigationController()
        && context->presenter->presentedNavigationController(navigationController());
    // The columns make room for the keyboard only while a card is added on the board itself, not
    // under a modal screen or a card screen.
    return !presenting && !currentCardController() && isAddingCard();
}

void PNPBoardPhoneViewController::didBeginDraggingMembers()
{
    sidebar()->hideSidebarAnimated(true);
}

void PNPBoardPhoneViewController::didBeginDraggingCardsOrLists()
{
    // Unanimated, so paging stops as soon as carrying starts.
    checkPaging(false);
}

void PNPBoardPhoneViewController::didFinishDraggingCardsOrLists()
{
    // On the drop the offset snaps to the nearest page with animation.
    checkPaging(true);
}
