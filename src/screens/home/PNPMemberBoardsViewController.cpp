/*
 * Drives the phone's home list of boards. It shows the member's boards in sections, personal
 * boards first and then one section per organization, or one section of search matches. Boards,
 * organizations, search matches and each section's boards are computed on first use and kept until
 * clearCachedData, so every change to the member's data must clear them before reloadData rebuilds
 * the rows. layOutPhoneRows turns each section into header, board, add-board and footer rows in
 * the row model. Loading from the server fetches the member with organizations, then the open
 * boards, and notifications alongside. Notifications, the avatar screen and the new-board form are
 * presented over the list, and a push notification opens the board it names.
 */
#include "PNPMemberBoardsViewController.h"

#include "PNPAction.h"
#include "PNPActionSheetPresenter.h"
#include "PNPAppEvents.h"
#include "PNPAppVersion.h"
#include "PNPAvatarSelectPhoneViewController.h"
#include "PNPBoard.h"
#include "PNPBoardPhoneViewController.h"
#include "PNPBoardPresentation.h"
#include "PNPBoardRowsModel.h"
#include "PNPCard.h"
#include "PNPCrashReporter.h"
#include "PNPCreateBoardViewController.h"
#include "PNPManagedObjectContext.h"
#include "PNPMember.h"
#include "PNPMemberImageView.h"
#include "PNPModalNavigationController.h"
#include "PNPNavigationController.h"
#include "PNPOrganization.h"
#include "PNPPushRegistration.h"
#include "PNPScreenContext.h"
#include "PNPScreenPresenter.h"
#include "PNPStrings.h"
#include "PNPinloom.h"

using namespace Qt::Literals::StringLiterals;

namespace {
// How many notifications each load asks the server for; the same count is passed to the
// notifications URL.
constexpr int phoneNotificationsCount = 5;
// Side length in points of both the member button and its image.
constexpr qreal phoneMemberButtonSize = 30;
} // namespace

PNPMemberBoardsViewController::PNPMemberBoardsViewController(PNPMember *member, QObject *parent)
    : PNPViewController(parent)
    , m_rows(new PNPBoardRowsModel(this))
    , m_memberButton(new PNPMemberImageButton(this))
{
    m_memberButton->setSize(QSizeF(phoneMemberButtonSize, phoneMemberButtonSize));
    m_memberButton->setMemberImageViewSize(QSizeF(phoneMemberButtonSize, phoneMemberButtonSize));
    setTitle(u"Boards"_s);
    setMember(member);
    // pinloom() can be null here. When it exists, deleting the local database drops this screen's
    // observation and caches through forgetStore.
    if (pinloom())
        connect(
            pinloom(), &PNPinloom::localDatabaseDeleted, this, &PNPMemberBoardsViewController::forgetStore);
}

PNPMemberImageView *PNPMemberBoardsViewController::memberImage() const
{
    return m_memberButton->memberImageView();
}

// The old member's observation is removed before the member changes, because it belongs to that
// member's context; 0 stands for no observation.
void PNPMemberBoardsViewController::setMember(PNPMember *member)
{
    if (m_avatarObservation && m_member)
        m_member->managedObjectContext()->removeObserver(m_avatarObservation);
    m_avatarObservation = 0;
    m_member = member;
    m_memberButton->setMember(member);
    // Watching avatarHash reloads the member button whenever the member's picture changes.
    if (member)
        m_avatarObservation = member->managedObjectContext()->observe(
            member, u"avatarHash"_s, this, [this](const PNPObjectChange &) { m_memberButton->reload(); });
    // A null member gives an empty name, and an empty full name falls back to the username.
    m_memberName = !member             ? QString()
        : member->fullName().isEmpty() ? member->username()
                                       : member->fullName();
    // Every cache was built from the previous member, so all of them are cleared.
    clearCachedData();
    emit memberChanged();
    emit notificationsChanged();
}

// Keeps m_member but drops everything derived from the deleted store; memberChanged lets the view
// refresh.
void PNPMemberBoardsViewController::forgetStore()
{
    m_avatarObservation = 0; // went with the store
    clearCachedData();
    emit memberChanged();
}

QString PNPMemberBoardsViewController::sectionKey(const PNPOrganization *organization)
{
    // The boards-per-section cache is keyed by this value, and a null organization (section 0)
    // gets an empty key.
    return organization ? PNPinloom::keyForObject(organization) : QString();
}

// ---- Sections ----

QList<PNPBoard *> PNPMemberBoardsViewController::cachedSortedBoards()
{
    // The optional stays empty until first use; with no member an empty list is cached, and only
    // clearCachedData makes it recompute.
    if (!m_cachedSortedBoards)
        m_cachedSortedBoards = m_member ? m_member->openBoards() : QList<PNPBoard *>();
    return *m_cachedSortedBoards;
}

QList<PNPOrganization *> PNPMemberBoardsViewController::cachedSortedOrganizations()
{
    if (!m_cachedSortedOrganizations)
        m_cachedSortedOrganizations = m_member ? m_member->allOrganizations() : QList<PNPOrganization *>();
    return *m_cachedSortedOrganizations;
}

QList<PNPBoard *> PNPMemberBoardsViewController::cachedSortedFilteredBoards()
{
    // Keeps the open boards, in their order, whose names contain the search text, ignoring case
    // and diacritics. Only setSearchText and clearCachedData reset this list.
    if (!m_cachedSortedFilteredBoards) {
        QList<PNPBoard *> matching;
        for (PNPBoard *board : cachedSortedBoards())
            if (PNPStrings::containsIgnoringCaseAndDiacritics(board->name(), m_searchText))
                matching.append(board);
        m_cachedSortedFilteredBoards = matching;
    }
    return *m_cachedSortedFilteredBoards;
}

int PNPMemberBoardsViewController::numberOfSections()
{
    // While filtering, all matches share one section; otherwise section 0 holds personal boards
    // and each organization adds one, so two organizations give three sections.
    return isFiltering() ? 1 : 1 + int(cachedSortedOrganizations().size());
}

PNPOrganization *PNPMemberBoardsViewController::organizationForSection(int section)
{
    // Section 0 and negative sections map to null. Section 2 maps to organization index 1, and an
    // index past the end yields null through value().
    return section <= 0 ? nullptr : cachedSortedOrganizations().value(section - 1);
}

QList<PNPBoard *> PNPMemberBoardsViewController::boardsForSection(int section)
{
    if (isFiltering())
        return cachedSortedFilteredBoards();
    if (!m_member)
        return {};
    PNPOrganization *organization = organizationForSection(section);
    const QString key = sectionKey(organization);
    // insert returns an iterator to the new entry, so a section's boards are computed once; an
    // empty list is cached as well.
    auto cached = m_sectionsToBoards.constFind(key);
    if (cached == m_sectionsToBoards.constEnd())
        cached = m_sectionsToBoards.insert(key, m_member->openBoardsForOrganization(organization));
    return *cached;
}

bool PNPMemberBoardsViewController::hasAddBoardRowInSection(int section)
{
    // No add row while filtering, without a member or offline. Otherwise section 0 always has one,
    // and an organization's section only when the member may add boards to it.
    if (isFiltering() || !m_member || !online())
        return false;
    return section == 0 || m_member->canAddBoardsToOrganization(organizationForSection(section));
}

QString PNPMemberBoardsViewController::titleForHeaderInSection(int section)
{
    if (isFiltering())
        return {};
    PNPOrganization *organization = organizationForSection(section);
    return organization ? organization->displayName() : u"Boards"_s;
}

QString PNPMemberBoardsViewController::titleForFooterInSection(int section)
{
    if (isFiltering())
        return cachedSortedFilteredBoards().isEmpty() ? u"No boards found"_s : QString();
    // "No boards" shows only when a section has neither boards nor an add row, for example an
    // empty organization section while offline.
    return boardsForSection(section).isEmpty() && !hasAddBoardRowInSection(section) ? u"No boards"_s
                                                                                    : QString();
}

QString PNPMemberBoardsViewController::addBoardRowTitle(const PNPOrganization *organization)
{
    return organization ? u"New Board in %1"_s.arg(organization->displayName()) : u"New Board"_s;
}

void PNPMemberBoardsViewController::clearCachedData()
{
    m_cachedSortedBoards.reset();
    m_cachedSortedOrganizations.reset();
    m_cachedSortedFilteredBoards.reset();
    m_sectionsToBoards.clear();
}

void PNPMemberBoardsViewController::reloadData()
{
    // The phone's rows come from layOutPhoneRows; the pad subclass overrides this.
    layOutPhoneRows();
}

// For each section, in this order: a header if its title is non-empty, one row per board, the add
// row if allowed, and a footer if non-empty. The whole list replaces the model's rows at once.
void PNPMemberBoardsViewController::layOutPhoneRows()
{
    using Row = PNPBoardRowsModel::Row;
    QList<Row> rows;
    for (int section = 0; section < numberOfSections(); ++section) {
        const QString header = titleForHeaderInSection(section);
        if (!header.isEmpty())
            rows.append(Row { .kind = PNPBoardRowsModel::HeaderRow,
                .section = section,
                .title = header,
                .height = headerRowHeight });
        for (PNPBoard *board : boardsForSection(section)) {
            // Sections stop grouping by organization while filtering, so only then does a board
            // row name its organization as subtitle.
            const bool showsOrganization = isFiltering() && board->organization();
            rows.append(Row { .kind = PNPBoardRowsModel::BoardRow,
                .section = section,
                .board = board,
                .title = board->name(),
                .subtitle = showsOrganization ? board->organization()->displayName() : QString(),
                .visibility = PNPBoardPresentation::visibilityMark(board),
                .height = PNPBoardPresentation::rowHeight(board, showsOrganization) });
        }
        if (hasAddBoardRowInSection(section))
            rows.append(Row { .kind = PNPBoardRowsModel::AddBoardRow,
                .section = section,
                .title = addBoardRowTitle(organizationForSection(section)),
                .height = addBoardRowHeight });
        const QString footer = titleForFooterInSection(section);
        if (!footer.isEmpty())
            rows.append(Row { .kind = PNPBoardRowsModel::FooterRow,
                .section = section,
                .title = footer,
                .height = footerRowHeight });
    }
    m_rows->setRows(rows);
}

// ---- Search ----

void PNPMemberBoardsViewController::setSearchText(const QString &text)
{
    // Same text returns early, so the list is neither rebuilt nor scrolled back to the top.
    if (text == m_searchText)
        return;
    m_searchText = text;
    // Only the search matches depend on the text; the other caches stay valid.
    m_cachedSortedFilteredBoards.reset();
    emit searchTextChanged();
    reloadData();
    // Offset 0 keeps the search bar and the first matches in view.
    scrollToOffset(0);
}

void PNPMemberBoardsViewController::setSearchBarEditing(bool editing)
{
    if (editing == m_searchBarEditing)
        return;
    m_searchBarEditing = editing;
    emit searchBarEditingChanged();
    // Leaving the search bar scrolls by its height, which tucks the bar above the list.
    if (!editing)
        scrollToOffset(searchBarHeight());
}

void PNPMemberBoardsViewController::cancelSearch()
{
    // Clearing the text scrolls to 0 first; ending editing then hides the bar if it was being
    // edited.
    setSearchText({});
    setSearchBarEditing(false);
}

// ---- Scrolling ----

void PNPMemberBoardsViewController::scrollToOffset(qreal offset)
{
    // The wanted offset is stored before the signal, so anything reading it during
    // contentOffsetRequested sees the new value.
    m_contentOffset = offset;
    emit contentOffsetRequested();
}

void PNPMemberBoardsViewController::scrollViewDidScroll(qreal offset)
{
    m_contentOffset = offset;
}

void PNPMemberBoardsViewController::scrollViewDidEndDragging(qreal offset)
{
    m_contentOffset = offset;
    // A release pulled at least pullToRefreshDistance past the top (a negative offset) reloads
    // from the server.
    if (isPullToRefreshEnabled() && offset <= -pullToRefreshDistance)
        loadDataFromServer();
}

void PNPMemberBoardsViewController::scrollViewDidEndScrolling()
{
    if (isFiltering())
        return;
    // Snaps a half-shown search bar: with a 44-point bar, stopping at 15 shows it fully (0) and
    // stopping at 30 hides it (44). With height 0, only negative offsets snap back to 0.
    if (m_contentOffset < searchBarHeight() / 2)
        scrollToOffset(0);
    else if (m_contentOffset < searchBarHeight())
        scrollToOffset(searchBarHeight());
}

// ---- Notifications ----

int PNPMemberBoardsViewController::unreadNotificationCount() const
{
    return m_member ? int(m_member->unreadNotifications().size()) : 0;
}

QString PNPMemberBoardsViewController::notificationsBadge() const
{
    const int count = unreadNotificationCount();
    // Zero unread gives an empty badge rather than "0".
    return count > 0 ? QString::number(count) : QString();
}

void PNPMemberBoardsViewController::refreshBadge()
{
    emit notificationsChanged();
}

void PNPMemberBoardsViewController::refreshBadges()
{
    refreshBadge();
    // The app icon's badge gets the same unread count as the on-screen badge.
    PNPPushRegistration::instance()->setApplicationBadgeNumber(unreadNotificationCount());
}

void PNPMemberBoardsViewController::showNotifications()
{
    if (!m_member || !navigationController())
        return;
    // Only one notifications screen is kept: any earlier container closes at once before the new
    // one is presented.
    dismissPresented(m_notificationsContainer, false);
    auto *notifications = new PNPNotificationsViewController(m_member, notificationsAllowPullToRefresh());
    notifications->setDelegate(this);
    m_notifications = notifications;
    m_notificationsContainer = presentNotifications(notifications);
}

// The phone presents notifications full screen; the returned container is kept so dismissPresented
// can close it later.
PNPNavigationController *PNPMemberBoardsViewController::presentNotifications(
    PNPNotificationsViewController *notifications)
{
    auto *container = new PNPModalNavigationController(notifications);
    presentViewController(container, PNPPresentationStyle::FullScreen, true);
    return container;
}

void PNPMemberBoardsViewController::dismissPresented(
    QPointer<PNPNavigationController> &container, bool animated)
{
    // The QPointer is null if the container is already gone. It is cleared before dismissing, so a
    // nested call during the dismissal finds nothing left to close.
    if (PNPNavigationController *shown = container.data()) {
        container = nullptr;
        PNPScreenContext::shared().presenter->dismissNavigationController(shown, animated);
    }
}

void PNPMemberBoardsViewController::notificationsViewControllerDidChangeNotifications(
    PNPNotificationsViewController *)
{
    refreshBadges();
}

bool PNPMemberBoardsViewController::shouldDisplayCardForNotification(PNPAction *notification) const
{
    return notification->relatedCard() != nullptr;
}

bool PNPMemberBoardsViewController::shouldScrollToListForNotification(PNPAction *notification) const
{
    return notification->relatedList() != nullptr;
}

void PNPMemberBoardsViewController::notificationsViewControllerDidSelectNotification(
    PNPNotificationsViewController *, PNPAction *notification)
{
    // Organization notifications leave the notifications screen open; all others close it, even
    // when no board can then be opened.
    if (notification->entityType() == PNPActionEntityTypeOrganization)
        return;
    dismissPresented(m_notificationsContainer, true);
    PNPBoard *board = notification->relatedBoard();
    if (!board || !navigationController())
        return;
    PNPBoardViewController *boardScreen = makeBoardViewController(board);
    // A related card wins over a related list; with neither, the board simply opens.
    if (shouldDisplayCardForNotification(notification))
        boardScreen->shouldDisplayCardFromAction(notification);
    else if (shouldScrollToListForNotification(notification))
        boardScreen->shouldScrollToList(notification->relatedList());
    navigationController()->pushViewController(boardScreen, true);
}

void PNPMemberBoardsViewController::showAvatarSelection()
{
    if (!m_member)
        return;
    // The phone's avatar screen; the pad subclass presents its own as a sheet.
    auto *avatar = new PNPAvatarSelectPhoneViewController(m_member);
    avatar->setDelegate(this);
    m_avatarContainer = new PNPModalNavigationController(avatar);
    presentViewController(m_avatarContainer, PNPPresentationStyle::FullScreen, true);
}

void PNPMemberBoardsViewController::avatarSelectViewControllerDidChangeAvatar(PNPAvatarSelectViewController *)
{
    // Closes the avatar screen and reloads the button so it shows the new picture.
    dismissPresented(m_avatarContainer, true);
    m_memberButton->reload();
}

// ---- Loading ----

void PNPMemberBoardsViewController::setRefreshing(bool refreshing)
{
    if (refreshing == m_refreshing)
        return;
    m_refreshing = refreshing;
    emit refreshingChanged();
}

void PNPMemberBoardsViewController::loadNotifications(int count)
{
    if (!m_member)
        return;
    pinloom()->loadSubmodelsForModel(
        m_member, PNPAction::entityDescription(),
        pinloom()->notificationsUrlForMember(m_member, count, false), count, false, this,
        [this](const QList<PNPManagedObject *> &) { refreshBadges(); },
        [this](PNPRequest *, const PNPError &) {
            // The refresh indicator stops on failure only once no request of this screen is still
            // outstanding.
            if (pinloom()->outstandingRequestCountForRequestor(this) == 0)
                setRefreshing(false);
        });
}

void PNPMemberBoardsViewController::loadDataFromServer()
{
    // Without a member or when offline, the indicator is stopped so a pull does not leave it
    // spinning.
    if (!m_member || offline()) {
        setRefreshing(false);
        return;
    }
    setRefreshing(true);
    // The phone reports no failure of its own: the indicator stops once nothing of the screen is running.
    const auto stopWhenIdle = [this](PNPRequest *, const PNPError &) {
        if (pinloom()->outstandingRequestCountForRequestor(this) == 0)
            setRefreshing(false);
    };
    // The member with organizations loads first and the open and pinned boards after it; the
    // notifications below are requested at the same time, not after.
    pinloom()->getMemberWithOrgs(
        m_member, this,
        [this, stopWhenIdle](PNPMember *) {
            // The member can be cleared while the request runs, so nothing more is loaded then.
            if (!m_member)
                return;
            PNPCrashReporter::setUserName(m_member->username());
            pinloom()->getBoardsForMember(
                m_member, u"open,pinned"_s, this,
                [this](const QList<PNPManagedObject *> &result) {
                    QList<PNPBoard *> boards;
                    for (PNPManagedObject *object : result)
                        if (auto *board = dynamic_cast<PNPBoard *>(object))
                            boards.append(board);
                    if (m_member) {
                        // The fetched boards replace the member's boards and are saved. The caches
                        // built from the old boards are then cleared before the rows are rebuilt,
                        // and the indicator stops even if notifications are still loading.
                        m_member->setBoards(boards);
                        m_member->save();
                    }
                    clearCachedData();
                    reloadData();
                    setRefreshing(false);
                },
                stopWhenIdle);
        },
        stopWhenIdle);
    loadNotifications(phoneNotificationsCount);
}

// ---- Rows and buttons ----

void PNPMemberBoardsViewController::selectRow(int row)
{
    // Header and footer rows do nothing when tapped, nor does a board row without a board.
    const PNPBoardRowsModel::Row chosen = m_rows->rowAt(row);
    if (chosen.kind == PNPBoardRowsModel::BoardRow && chosen.board)
        showBoardViewForBoard(chosen.board);
    else if (chosen.kind == PNPBoardRowsModel::AddBoardRow)
        showNewBoardViewWithOrganization(organizationForSection(chosen.section));
}

void PNPMemberBoardsViewController::showBoardViewForBoard(PNPBoard *board, PNPCard *card)
{
    PNPBoardViewController *boardScreen = makeBoardViewController(board);
    if (card)
        boardScreen->shouldDisplayCard(card);
    navigationController()->pushViewController(boardScreen, true);
}

PNPBoardViewController *PNPMemberBoardsViewController::makeBoardViewController(PNPBoard *board)
{
    // The pad subclass overrides this factory; the delegate lets the board screen ask to be
    // dismissed.
    auto *boardScreen = new PNPBoardPhoneViewController(board, m_member);
    boardScreen->setDelegate(this);
    return boardScreen;
}

void PNPMemberBoardsViewController::shouldDismissBoardViewController(PNPBoardViewController *boardScreen)
{
    // Pops only when that board screen is on top, so a request from a covered or already popped
    // screen does nothing.
    if (navigationController() && navigationController()->topViewController() == boardScreen)
        navigationController()->popViewControllerAnimated(true);
}

void PNPMemberBoardsViewController::showNewBoardViewWithOrganization(PNPOrganization *organization)
{
    if (!m_member)
        return;
    auto *form = new PNPCreateBoardViewController(m_member, organization);
    // The form is captured so the handler receives the form that created the board.
    connect(form, &PNPCreateBoardViewController::boardCreated, this,
        [this, form](PNPBoard *board) { createBoardViewControllerDidCreateBoard(form, board); });
    presentViewController(new PNPModalNavigationController(form), PNPPresentationStyle::FullScreen, true);
}

void PNPMemberBoardsViewController::createBoardViewControllerDidCreateBoard(
    PNPCreateBoardViewController *, PNPBoard *board)
{
    // The form is dismissed, and the new board is added to the authorized member (if any) and
    // saved. The caches are then cleared and the rows rebuilt before the board opens.
    dismissViewControllerAnimated(true);
    if (PNPMember *member = pinloom()->authorizedMember()) {
        member->addBoardsObject(board);
        member->save();
    }
    clearCachedData();
    reloadData();
    showBoardViewForBoard(board);
}

void PNPMemberBoardsViewController::showMenu()
{
    PNPActionSheet sheet;
    sheet.title = u"Version %1"_s.arg(PNPAppVersion::shown());
    sheet.buttons = { u"Cancel"_s, u"Logout"_s, u"Set Profile Picture"_s, u"Clear Cached Data"_s };
    sheet.cancelButtonIndex = 0;
    sheet.destructiveButtonIndex = 1;
    // The sheet's completion may run after this screen is gone, so the QPointer is checked before
    // use.
    QPointer<PNPMemberBoardsViewController> self(this);
    sheet.completion = [self](int index) {
        if (!self)
            return;
        PNPScreenPresenter *presenter = PNPScreenContext::shared().presenter;
        // Button indices follow the list above: 1 logs out and returns to the root screen, 2
        // changes the picture, 3 clears cached data, and 0 (Cancel) does nothing.
        if (index == 1) {
            self->pinloom()->logoutWithCompletion([presenter] { presenter->returnToRootScreen(false); });
        } else if (index == 2) {
            self->showAvatarSelection();
        } else if (index == 3) {
            self->clearCachedDataAndStartOver();
        }
    };
    PNPScreenContext::shared().actionSheets->showActionSheet(sheet);
}

void PNPMemberBoardsViewController::clearCachedDataAndStartOver()
{
    // Deletes the whole local database, then returns to the root screen without animation.
    pinloom()->deleteLocalDatabase();
    PNPScreenContext::shared().presenter->returnToRootScreen(false);
}

void PNPMemberBoardsViewController::dealWithRemoteNotification(const QVariantMap &payload)
{
    PNPScreenPresenter *presenter = PNPScreenContext::shared().presenter;
    // When something is presented over the navigation controller, it is dismissed without
    // animation, and the same payload is handled again once that is done.
    if (navigationController() && presenter->presentedNavigationController(navigationController())) {
        QPointer<PNPMemberBoardsViewController> self(this);
        dismissViewControllerAnimated(false, [self, payload] {
            if (self)
                self->dealWithRemoteNotification(payload);
        });
        return;
    }
    const QString boardId = payload.value(u"idBoard"_s).toString();
    // A push without a board shows the notifications list.
    if (boardId.isEmpty()) {
        showNotifications();
        return;
    }
    // A board or card not in the store yet stands as an entity with only its identifier until it loads.
    PNPBoard *board = PNPBoard::findByIdentifier(boardId);
    if (!board) {
        board = PNPBoard::insertNew();
        board->setIdentifier(boardId);
    }
    PNPCard *card = nullptr;
    const QString cardId = payload.value(u"idCard"_s).toString();
    if (!cardId.isEmpty()) {
        card = PNPCard::findByIdentifier(cardId);
        if (!card) {
            card = PNPCard::insertNew();
            card->setIdentifier(cardId);
            // A new card placeholder is tied to the board so the board screen can find it.
            card->setBoard(board);
        }
    }
    showBoardViewForBoard(board, card);
}

// ---- Appearance ----

void PNPMemberBoardsViewController::viewDidLoad()
{
    PNPViewController::viewDidLoad();
    reloadData();
}

void PNPMemberBoardsViewController::viewWillAppear(bool animated)
{
    PNPViewController::viewWillAppear(animated);
    if (navigationController())
        navigationController()->setNavigationBarHidden(false);
    cancelSearch();
    // An offset at or above the top starts the list with the search bar hidden.
    if (m_contentOffset <= 0)
        scrollToOffset(searchBarHeight());
    // Data may have changed while another screen was shown, so the caches are cleared, the rows
    // rebuilt and the badge refreshed.
    clearCachedData();
    reloadData();
    refreshBadge();
}

void PNPMemberBoardsViewController::viewDidAppear(bool animated)
{
    PNPViewController::viewDidAppear(animated);
    // Runs on the first appearance only: it follows push-notification opens from then on and
    // handles the launch notification once.
    if (!m_followsPushes) {
        m_followsPushes = true;
        if (PNPAppEvents *events = PNPScreenContext::shared().appEvents)
            connect(events, &PNPAppEvents::didOpenAppFromRemoteNotification, this,
                &PNPMemberBoardsViewController::dealWithRemoteNotification);
        const QVariantMap initial = pinloom()->initialNotification();
        if (!initial.isEmpty()) {
            // The launch notification is cleared before handling so it is never handled twice;
            // when one is handled, this appearance skips the server load.
            pinloom()->setInitialNotification({});
            dealWithRemoteNotification(initial);
            return;
        }
    }
    if (online())
        loadDataFromServer();
}

void PNPMemberBoardsViewController::reachabilityActuallyChanged()
{
    // Add-board rows depend on being online, so a change of reachability rebuilds the rows.
    reloadData();
}
