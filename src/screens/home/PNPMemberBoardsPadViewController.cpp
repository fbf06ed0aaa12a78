/*
 * Runs the tablet's boards list: it builds one section per organization (the member's first,
 * through the base class's section order) from the member's open or archived boards, loads boards
 * and notifications from the server, and hosts an inline add-board form. Boards per section are
 * cached per filter under the section key, and reloadData turns them into the sections model;
 * loads clear the caches and then rebuild. At most one PNPAddBoardView exists, in
 * m_currentAddBoardView, acting through this controller as its delegate. The visibility chooser,
 * boards menu, notifications and member menu open as popovers anchored to a point in the window.
 */
#include "PNPMemberBoardsPadViewController.h"

#include "PNPBoardPadViewController.h"

#include "PNPAction.h"
#include "PNPAppEvents.h"
#include "PNPAvatarSelectPadViewController.h"
#include "PNPBoard.h"
#include "PNPBoardPresentation.h"
#include "PNPBoardSectionsModel.h"
#include "PNPBoardsMenuViewController.h"
#include "PNPChoiceListViewController.h"
#include "PNPCrashReporter.h"
#include "PNPDeviceProfile.h"
#include "PNPManagedObjectContext.h"
#include "PNPMember.h"
#include "PNPOrganization.h"
#include "PNPReasonableNavigationController.h"
#include "PNPScreenContext.h"
#include "PNPScreenPresenter.h"
#include "PNPScrollGeometry.h"
#include "PNPStrings.h"
#include "PNPinloom.h"

using namespace Qt::Literals::StringLiterals;

namespace {
// The number of notifications loaded with a full refresh from the server.
constexpr int tabletNotificationsCount = 10;
// The number of newest notifications loaded when a push arrives while the list is shown.
constexpr int pushNotificationsCount = 5;
} // namespace

// The member is left to the base class here, hence the null. Rotation is tracked by comparing the
// orientation with the last one, so window resizes that keep the orientation are ignored.
PNPMemberBoardsPadViewController::PNPMemberBoardsPadViewController(QObject *parent)
    : PNPMemberBoardsViewController(nullptr, parent)
    , m_sections(new PNPBoardSectionsModel(this))
{
    memberButton()->setSize(QSizeF(44, 40));
    memberButton()->setMemberImageViewSize(QSizeF(32, 32));
    if (PNPDeviceProfile *device = PNPScreenContext::shared().device) {
        m_portrait = device->isPortrait();
        connect(device, &PNPDeviceProfile::windowSizeChanged, this, [this, device] {
            const bool portrait = device->isPortrait();
            if (portrait == m_portrait)
                return;
            m_portrait = portrait;
            // Keeps the scroll position proportional across a turn, and an open form is then
            // scrolled into view again with the rotation spare.
            scrollToOffset(contentOffsetAfterRotation(contentOffset(), portrait));
            if (m_currentAddBoardView)
                requestAddBoardFormScroll(addBoardFormSpareAfterRotation);
        });
    }
    // A push that arrives while the list is shown brings the newest notifications, for the badge.
    if (PNPAppEvents *events = PNPScreenContext::shared().appEvents) {
        connect(events, &PNPAppEvents::didReceiveRemoteNotification, this, [this] {
            // Only while the list is visible and online; otherwise the push is ignored here.
            if (isVisible() && online())
                loadNotifications(pushNotificationsCount);
        });
    }
}

qreal PNPMemberBoardsPadViewController::contentOffsetAfterRotation(qreal offset, bool toPortrait)
{
    constexpr qreal factor = 0.71;
    // The two directions are inverses: going to landscape, 710 becomes 504.1, and going back to
    // portrait, 504.1 becomes 710.
    return toPortrait ? offset / factor : offset * factor;
}

void PNPMemberBoardsPadViewController::setFilter(PNPBoardsFilter filter)
{
    // Any value other than open or archived is ignored.
    if (filter != PNPBoardsFilterOpen && filter != PNPBoardsFilterArchived)
        return;
    // A real change closes any open form before the rows rebuild, because archived sections have
    // no add row.
    if (filter != m_filter) {
        m_filter = filter;
        closeAddBoardView();
        emit filterChanged();
        reloadData();
    }
    // Selecting archived fetches closed boards every time, even when it is already the filter.
    if (filter == PNPBoardsFilterArchived)
        loadClosedBoards();
}

QString PNPMemberBoardsPadViewController::titleForFilter(PNPBoardsFilter filter)
{
    return filter == PNPBoardsFilterArchived ? u"Archived Boards"_s : u"Open Boards"_s;
}

QStringList PNPMemberBoardsPadViewController::filterRows() const
{
    return { titleForFilter(PNPBoardsFilterOpen), titleForFilter(PNPBoardsFilterArchived) };
}

void PNPMemberBoardsPadViewController::selectFilterRow(int row)
{
    // The row number is cast straight to a filter, and setFilter drops any value that is neither
    // filter.
    setFilter(PNPBoardsFilter(row));
}

QString PNPMemberBoardsPadViewController::boardCountText(int count)
{
    if (count == 0)
        return {};
    // 0 gives an empty string, 1 gives "1 board" and 3 gives "3 boards".
    return count == 1 ? u"1 board"_s : u"%1 boards"_s.arg(count);
}

QHash<QString, QList<PNPBoard *>> &PNPMemberBoardsPadViewController::cacheForFilter()
{
    // Open and archived boards are cached apart, so switching filters never shows one filter's
    // lists under the other.
    return m_filter == PNPBoardsFilterArchived ? m_cachedClosedBoards : m_cachedOpenBoards;
}

QList<PNPBoard *> PNPMemberBoardsPadViewController::boardsForSection(int section)
{
    // Without a member every section is empty.
    if (!member())
        return {};
    PNPOrganization *organization = organizationForSection(section);
    QHash<QString, QList<PNPBoard *>> &cache = cacheForFilter();
    const QString key = sectionKey(organization);
    auto cached = cache.find(key);
    // The first request for a section reads the store and keeps the list; later calls return that
    // same list until clearCachedData, loadClosedBoards or a created board changes it.
    if (cached == cache.end())
        cached = cache.insert(key,
            m_filter == PNPBoardsFilterArchived ? member()->closedBoardsForOrganization(organization)
                                                : member()->openBoardsForOrganization(organization));
    return *cached;
}

bool PNPMemberBoardsPadViewController::hasAddBoardRowInSection(int section)
{
    // An add row needs a member, a connection, the open filter and permission to add boards to
    // that section's organization (or to the member's own section).
    return member() && online() && m_filter == PNPBoardsFilterOpen
        && member()->canAddBoardsToOrganization(organizationForSection(section));
}

QString PNPMemberBoardsPadViewController::titleForFooterInSection(int section)
{
    // The empty-section text shows only when there is neither a board nor an add row to show.
    if (!boardsForSection(section).isEmpty() || hasAddBoardRowInSection(section))
        return {};
    return m_filter == PNPBoardsFilterArchived ? u"No archived boards"_s : u"No boards"_s;
}

void PNPMemberBoardsPadViewController::clearCachedData()
{
    // Both caches go, so the next reload reads every section from the store again.
    PNPMemberBoardsViewController::clearCachedData();
    m_cachedOpenBoards.clear();
    m_cachedClosedBoards.clear();
}

void PNPMemberBoardsPadViewController::reloadData()
{
    QList<PNPBoardSectionsModel::Section> sections;
    // Every section is rebuilt on each call; the models' keyed updates decide which rows really
    // change.
    for (int section = 0; section < numberOfSections(); ++section) {
        PNPOrganization *organization = organizationForSection(section);
        const QList<PNPBoard *> boards = boardsForSection(section);
        QList<PNPBoardThumbnailsModel::Thumbnail> thumbnails;
        for (PNPBoard *board : boards)
            thumbnails.append({ .board = board,
                .name = board->name(),
                .visibility = PNPBoardPresentation::visibilityMark(board),
                .columns = PNPBoardPresentation::thumbnailColumns(board),
                .placeholder = !board->isCachedLocally() });
        sections.append({ .organization = organization,
            .title = organization ? organization->displayName() : memberName(),
            .pictureText
            = organization ? PNPBoardPresentation::organizationInitials(organization) : QString(),
            .visibility = organization ? PNPBoardPresentation::visibilityMark(organization)
                                       : PNPBoardPresentation::NoMark,
            .countText = boardCountText(int(boards.size())),
            .thumbnails = thumbnails,
            .canAdd = hasAddBoardRowInSection(section),
            .adding = m_currentAddBoardView && section == m_currentAddBoardView->section(),
            .emptyText = titleForFooterInSection(section) });
    }
    m_sections->setSections(sections);
}

// ---- Loading ----

QList<PNPBoard *> PNPMemberBoardsPadViewController::boardsFromResult(
    const QList<PNPManagedObject *> &result) const
{
    QList<PNPBoard *> boards;
    // Objects in the result that are not boards are skipped.
    for (PNPManagedObject *object : result)
        if (auto *board = dynamic_cast<PNPBoard *>(object))
            boards.append(board);
    return boards;
}

void PNPMemberBoardsPadViewController::endReloadingAndReport(PNPRequest *request, const PNPError &error)
{
    setRefreshing(false);
    // The refresh indicator stops before the error is reported.
    handleErrorBlock()(request, error);
}

void PNPMemberBoardsPadViewController::loadDataFromServer()
{
    // Neither a missing member nor being offline starts any request.
    if (!member() || offline())
        return;
    loadNotifications(tabletNotificationsCount);
    loadBoardsAndOrgs();
}

void PNPMemberBoardsPadViewController::loadBoardsAndOrgs()
{
    if (!member() || offline())
        return;
    // Both requests share one failure handler, so a failure at either step stops the indicator and
    // reports the error.
    setRefreshing(true);
    const auto failed
        = [this](PNPRequest *request, const PNPError &error) { endReloadingAndReport(request, error); };
    pinloom()->getMemberWithOrgs(
        member(), this,
        [this, failed](PNPMember *) {
            // The member can be gone by the time the reply arrives, so nothing more is requested
            // then.
            if (!member())
                return;
            PNPCrashReporter::setUserName(member()->username());
            pinloom()->getBoardsForMember(
                member(), u"open,pinned"_s, this,
                [this](const QList<PNPManagedObject *> &result) {
                    if (member()) {
                        for (PNPBoard *board : boardsFromResult(result))
                            member()->addBoardsObject(board);
                        member()->save();
                    }
                    // Both caches are cleared, not only the open one, and reloadData then reads
                    // the newly added boards from the store.
                    clearCachedData();
                    reloadData();
                    setRefreshing(false);
                },
                failed);
        },
        failed);
}

void PNPMemberBoardsPadViewController::loadClosedBoards()
{
    if (!member() || offline())
        return;
    setRefreshing(true);
    pinloom()->getBoardsForMember(
        member(), u"closed"_s, this,
        [this](const QList<PNPManagedObject *> &result) {
            if (member()) {
                for (PNPBoard *board : boardsFromResult(result))
                    member()->addBoardsObject(board);
                member()->save();
            }
            // Only the archived cache is dropped; open sections keep their lists.
            m_cachedClosedBoards.clear();
            reloadData();
            setRefreshing(false);
        },
        [this](PNPRequest *request, const PNPError &error) { endReloadingAndReport(request, error); });
}

void PNPMemberBoardsPadViewController::refresh()
{
    if (m_filter == PNPBoardsFilterArchived)
        loadClosedBoards();
    else
        loadDataFromServer();
}

void PNPMemberBoardsPadViewController::selectBoard(int section, int index)
{
    // value() gives null for an index past the section's end, so such a tap does nothing.
    if (PNPBoard *board = boardsForSection(section).value(index))
        showBoardViewForBoard(board);
}

// ---- Inline board creation ----

void PNPMemberBoardsPadViewController::beginAddingBoard(int section)
{
    // Nothing happens while a board screen covers the list, when the section has no add row, or
    // while a form is sending its board.
    const bool boardOpen = navigationController() && navigationController()->topViewController() != this;
    if (boardOpen || !hasAddBoardRowInSection(section)
        || (m_currentAddBoardView && m_currentAddBoardView->isAdding()))
        return;
    // Any form in another section, or an earlier one here, is closed first.
    closeAddBoardView();
    if (m_currentAddBoardView) // still editing: a view that keeps the form
        return;
    // The form's organization and section come from the section that was tapped.
    m_currentAddBoardView = new PNPAddBoardView(member(), organizationForSection(section), section, this);
    m_currentAddBoardView->setDelegate(this);
    connect(m_currentAddBoardView, &PNPAddBoardView::visibilityChoicesRequested, this,
        &PNPMemberBoardsPadViewController::showAddBoardVisibilityChooser);
    emit addBoardChanged();
    // The rows are rebuilt before the scroll request, so the section shows the form that the
    // queued scroll then measures.
    reloadData();
    requestAddBoardFormScroll(addBoardFormSpareWhenOpening);
}

void PNPMemberBoardsPadViewController::requestAddBoardFormScroll(qreal spare)
{
    // A spare of −1 means no scroll is waiting; scrollAddBoardFormIntoView acts only on a
    // non-negative one.
    m_addBoardFormSpare = spare;
    // Queued: the view lays the form out (or out again after a turn) first.
    QMetaObject::invokeMethod(
        this, &PNPMemberBoardsPadViewController::addBoardFormScrollRequested, Qt::QueuedConnection);
}

void PNPMemberBoardsPadViewController::scrollAddBoardFormIntoView(
    qreal top, qreal height, qreal visibleHeight, qreal contentHeight)
{
    // Each request is used once: the view reports the form's band, and the spare is reset after
    // scrolling.
    if (m_addBoardFormSpare < 0 || !m_currentAddBoardView)
        return;
    const PNPScrollMetrics metrics { QSizeF(0, contentHeight), QMarginsF(), QSizeF(0, visibleHeight),
        QPointF(0, contentOffset()) };
    scrollToOffset(PNPScrollGeometry::offsetToShowBand(metrics, top, top + height, m_addBoardFormSpare));
    m_addBoardFormSpare = -1;
}

void PNPMemberBoardsPadViewController::showAddBoardVisibilityChooser(qreal x, qreal y)
{
    PNPAddBoardView *form = m_currentAddBoardView;
    // No chooser opens while the board is being sent, and none without a navigation controller to
    // anchor it.
    if (!form || form->isAdding() || !navigationController())
        return;
    // Picking a row applies it to the form if one still exists, then dismisses the popover with
    // animation.
    auto *chooser = new PNPChoiceListViewController(u"Visibility"_s, form->visibilityRows(), [this](int row) {
        if (m_currentAddBoardView)
            m_currentAddBoardView->selectVisibilityRow(row);
        if (m_visibilityPopover)
            PNPScreenContext::shared().presenter->dismissNavigationController(m_visibilityPopover, true);
    });
    chooser->setRowHeight(PNPAddBoardView::visibilityRowHeight);
    m_visibilityPopover = presentPopover(chooser, QRectF(x, y, 1, 1));
    m_visibilityPopover->setNavigationBarHidden(true); // the rows alone, each a visibility
}

void PNPMemberBoardsPadViewController::shouldAddBoardFromAddBoardView(PNPAddBoardView *view)
{
    // Requests from a form that is no longer current, or made without a member, are dropped.
    if (view != m_currentAddBoardView || !member())
        return;
    const QString key = sectionKey(view->organization());
    // The form may be closed and deleted before the reply comes, so the callbacks hold a guarded
    // pointer and the section key worked out now.
    const QPointer<PNPAddBoardView> form(view);
    view->form().create(
        pinloom(), view->boardName(), this,
        [this, key, form](PNPBoard *created) {
            if (member()) {
                member()->addBoardsObject(created);
                member()->save();
            }
            // A section already listed gets the board at its end; one listed later finds it in the store.
            auto listed = m_cachedOpenBoards.find(key);
            // The created board is appended only if that section's list is cached and does not
            // already hold it.
            if (listed != m_cachedOpenBoards.end() && !listed->contains(created))
                listed->append(created);
            // The form is closed only if it is still the current one, so a newer form in another
            // section stays open.
            if (form && form == m_currentAddBoardView)
                closeAddBoardView();
            showBoardViewForBoard(created);
        },
        [this, form](PNPRequest *request, const PNPError &error) {
            if (form && form == m_currentAddBoardView)
                closeAddBoardView();
            // On failure the form closes before the error is reported.
            handleErrorBlock()(request, error);
        });
}

void PNPMemberBoardsPadViewController::shouldHideAddBoardView(PNPAddBoardView *view)
{
    // Requests from forms that have already been replaced are ignored.
    if (view == m_currentAddBoardView)
        closeAddBoardView();
}

void PNPMemberBoardsPadViewController::closeAddBoardView()
{
    PNPAddBoardView *view = m_currentAddBoardView;
    if (!view)
        return;
    // Cancelling a form that is being edited can re-enter this method through
    // shouldHideAddBoardView. If that inner call already closed the form, this one stops.
    if (view->isEditing()) {
        view->cancel(); // ending editing asks again, unless the board is being added
        if (m_currentAddBoardView != view)
            return;
    }
    // The pointer is cleared and the delegate detached before the deferred delete, so nothing this
    // controller holds reaches the dying form.
    m_currentAddBoardView = nullptr;
    view->setDelegate(nullptr);
    view->deleteLater();
    m_addBoardFormSpare = -1;
    if (m_visibilityPopover)
        PNPScreenContext::shared().presenter->dismissNavigationController(m_visibilityPopover, false);
    reloadData(); // the section drops its form before the form goes
    emit addBoardChanged();
}

void PNPMemberBoardsPadViewController::didTapOutsideAddBoardView()
{
    // While any popover is presented over the list, such as the visibility chooser, a tap outside
    // the form does not close it.
    const bool popoverShown = navigationController()
        && PNPScreenContext::shared().presenter->presentedNavigationController(navigationController());
    if (!popoverShown)
        closeAddBoardView();
}

void PNPMemberBoardsPadViewController::viewWillDisappear(bool animated)
{
    PNPMemberBoardsViewController::viewWillDisappear(animated);
    // Leaving the screen always drops the form.
    closeAddBoardView();
}

// ---- Boards menu ----

void PNPMemberBoardsPadViewController::showBoardsMenu(qreal x, qreal y)
{
    if (!member() || !navigationController())
        return;
    // A null excluded board leaves all recent boards in the menu.
    auto *menu = new PNPBoardsMenuViewController(member(), nullptr);
    auto *container = new PNPReasonableNavigationController(menu);
    // Choosing a board dismisses the menu without animation, then opens the board.
    connect(menu, &PNPBoardsMenuViewController::boardSelected, this, [this, container](PNPBoard *board) {
        PNPScreenContext::shared().presenter->dismissNavigationController(container, false);
        showBoardViewForBoard(board);
    });
    PNPScreenContext::shared().presenter->presentPopover(
        container, navigationController(), QRectF(x, y, 1, 1), ArrowUp, true);
}

PNPNavigationController *PNPMemberBoardsPadViewController::presentPopover(
    PNPViewController *content, const QRectF &anchor)
{
    // Popover content is wrapped in a tap-to-dismiss container with an up arrow, and the container
    // is returned so callers can dismiss it later.
    auto *container = new PNPTapToDismissNavigationController(content);
    PNPScreenContext::shared().presenter->presentPopover(
        container, navigationController(), anchor, ArrowUp, true);
    return container;
}

PNPBoardViewController *PNPMemberBoardsPadViewController::makeBoardViewController(PNPBoard *board)
{
    // This controller is the board screen's delegate.
    auto *boardScreen = new PNPBoardPadViewController(board, member());
    boardScreen->setDelegate(this);
    return boardScreen;
}

// ---- Notifications ----

void PNPMemberBoardsPadViewController::showNotificationsAt(qreal x, qreal y)
{
    // The button's position is remembered for later pushes.
    m_notificationsAnchor = QRectF(x, y, 1, 1);
    showNotifications();
}

PNPNavigationController *PNPMemberBoardsPadViewController::presentNotifications(
    PNPNotificationsViewController *notifications)
{
    if (m_notificationsAnchor.isNull()) {
        // Not shown from the button yet (a push): below the tool row's right end, where the button is
        // (the bar and the tool row are 44 points high each).
        const PNPDeviceProfile *device = PNPScreenContext::shared().device;
        // Worked out once: with a 1024-point window the anchor is (864, 88), and 0 when no device
        // is known.
        m_notificationsAnchor = QRectF(device ? device->windowWidth() - 160 : 0, 88, 1, 1);
    }
    return presentPopover(notifications, m_notificationsAnchor);
}

bool PNPMemberBoardsPadViewController::shouldDisplayCardForNotification(PNPAction *notification) const
{
    // Only notifications about cards open a card.
    return notification->entityType() == PNPActionEntityTypeCard;
}

bool PNPMemberBoardsPadViewController::shouldScrollToListForNotification(PNPAction *notification) const
{
    // Only notifications about lists scroll to a list.
    return notification->entityType() == PNPActionEntityTypeList;
}

// ---- Member menu and profile picture ----

void PNPMemberBoardsPadViewController::showMemberMenu(qreal x, qreal y)
{
    if (!member() || !navigationController())
        return;
    // Any earlier member menu is dismissed first, so at most one is kept in m_memberMenuContainer.
    dismissPresented(m_memberMenuContainer, false);
    auto *menu = new PNPMemberMenuViewController(member());
    menu->setDelegate(this);
    m_memberMenuContainer = presentPopover(menu, QRectF(x, y, 1, 1));
}

void PNPMemberBoardsPadViewController::memberMenuViewControllerDidLogOut(PNPMemberMenuViewController *)
{
    // The container pointer is cleared before the app goes back to its root screen without
    // animation.
    m_memberMenuContainer = nullptr;
    PNPScreenContext::shared().presenter->returnToRootScreen(false);
}

void PNPMemberBoardsPadViewController::memberMenuViewControllerWantsToChangeAvatar(
    PNPMemberMenuViewController *)
{
    // The menu goes before the avatar sheet is shown.
    dismissPresented(m_memberMenuContainer, false);
    showAvatarSelection();
}

void PNPMemberBoardsPadViewController::memberMenuViewControllerWantsToClearCachedData(
    PNPMemberMenuViewController *)
{
    // The menu goes before the cached data is cleared and the app starts over.
    dismissPresented(m_memberMenuContainer, false);
    clearCachedDataAndStartOver();
}

void PNPMemberBoardsPadViewController::showAvatarSelection()
{
    if (!member() || !navigationController())
        return;
    auto *avatar = new PNPAvatarSelectPadViewController(member());
    avatar->setDelegate(this);
    // The avatar screen is kept so the container can ask it whether a tap may dismiss the sheet.
    m_avatarScreen = avatar;
    auto *container = new PNPTapToDismissNavigationController(avatar);
    container->setTapToDismissDelegate(this);
    m_avatarContainer = container;
    presentViewController(container, PNPPresentationStyle::FormSheet, true);
}

bool PNPMemberBoardsPadViewController::shouldDismissNavigationController(
    PNPTapToDismissNavigationController *)
{
    // A tap outside dismisses the sheet when there is no avatar screen, or when that screen allows
    // it.
    return !m_avatarScreen || m_avatarScreen->tapToDismissEnabled();
}
