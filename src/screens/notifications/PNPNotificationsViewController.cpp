/*
 * Runs a member's paged notification list. The paging base's begin, finish and fail hooks set the
 * refresh and infinite-scrolling flags that QML reads through controlsChanged. Choosing a row
 * marks it read and hands it to the delegate. Leaving without choosing, or the application
 * resigning active while the screen is shown, marks all of them read. The resign-active connection
 * exists only between viewDidAppear and viewWillDisappear.
 */
#include "PNPNotificationsViewController.h"

#include "PNPAction.h"
#include "PNPAppEvents.h"
#include "PNPInternalInconsistencyException.h"
#include "PNPMember.h"
#include "PNPScreenContext.h"
#include "PNPinloom.h"

using namespace Qt::Literals::StringLiterals;

PNPNotificationsViewController::PNPNotificationsViewController(
    PNPMember *member, bool allowsPullToRefresh, QObject *parent)
    : PNPActionPagingViewController(parent)
    , m_member(member)
    , m_allowsPullToRefresh(allowsPullToRefresh)
    , m_dateFormatter(u"MM/dd/yyyy"_s, QTimeZone::utc())
{
    setTitle(u"Notifications"_s);
    if (pinloom())
        connect(pinloom(), &PNPinloom::localDatabaseDeleted, this, [this] {
            reloadCachedSubmodels();
            emit controlsChanged();
        });
}

PNPManagedObject *PNPNotificationsViewController::model() const
{
    return m_member;
}

QString PNPNotificationsViewController::submodelsUrlForCount(int count, bool more) const
{
    return pinloom()->notificationsUrlForMember(m_member, count, more);
}

QString PNPNotificationsViewController::dateText(const QDateTime &date) const
{
    return m_dateFormatter.relativeTimeStringFromDate(date);
}

// ---- Controls ----

bool PNPNotificationsViewController::isInfiniteScrollingShown() const
{
    return online() && mightBeMoreSubmodels();
}

bool PNPNotificationsViewController::isNoNotificationsViewShown()
{
    return submodels().isEmpty();
}

void PNPNotificationsViewController::didPullToRefresh()
{
    // A refresh is refused while either page is loading, so it never starts on top of a running
    // load.
    if (!m_member || offline() || loadingNextPageOfSubmodels() || loadingFirstPageOfSubmodels()) {
        // A first page already on its way ends the indicator itself.
        setPullToRefreshRunning(loadingFirstPageOfSubmodels());
        return;
    }
    loadFirstPageOfSubmodelsAnimated(true);
}

void PNPNotificationsViewController::scrollViewDidEndDragging(qreal offset)
{
    // Only drags released at least pullToRefreshDistance past the top count. For example, with a
    // distance of 60, an offset of -70 refreshes and -40 does not.
    if (m_allowsPullToRefresh && offset <= -pullToRefreshDistance)
        didPullToRefresh();
}

void PNPNotificationsViewController::didScrollToEnd()
{
    // A next page needs a loaded first page; without one, the spinner is turned off and nothing
    // loads.
    if (!m_member || offline() || isLoadingSubmodels() || !hasLoadedFirstPageOfSubmodels()) {
        setInfiniteScrollingRunning(false);
        return;
    }
    loadNextPageOfSubmodelsAnimated(true);
}

void PNPNotificationsViewController::setPullToRefreshRunning(bool running)
{
    // Emits only on a real change.
    if (running == m_pullToRefreshRunning)
        return;
    m_pullToRefreshRunning = running;
    emit controlsChanged();
}

void PNPNotificationsViewController::setInfiniteScrollingRunning(bool running)
{
    if (running == m_infiniteScrollingRunning)
        return;
    m_infiniteScrollingRunning = running;
    emit controlsChanged();
}

void PNPNotificationsViewController::didBeginLoadingFirstPageOfSubmodelsAnimated(bool)
{
    setPullToRefreshRunning(true);
}

void PNPNotificationsViewController::didBeginLoadingNextPageOfSubmodelsAnimated(bool)
{
    setInfiniteScrollingRunning(true);
}

void PNPNotificationsViewController::didFinishLoadingFirstPageOfSubmodelsAnimated(bool)
{
    pageDidEnd(true);
}

void PNPNotificationsViewController::didFinishLoadingNextPageOfSubmodelsAnimated(bool)
{
    pageDidEnd(false);
}

void PNPNotificationsViewController::didFailLoadingFirstPageOfSubmodelsAnimated(bool)
{
    pageDidEnd(true);
}

void PNPNotificationsViewController::didFailLoadingNextPageOfSubmodelsAnimated(bool)
{
    pageDidEnd(false);
}

// Finished and failed loads end the same way: the matching spinner stops and the delegate hears
// that unread counts may have changed.
void PNPNotificationsViewController::pageDidEnd(bool first)
{
    if (first)
        m_pullToRefreshRunning = false;
    else
        m_infiniteScrollingRunning = false;
    emit controlsChanged();
    tellDelegateNotificationsChanged();
}

void PNPNotificationsViewController::reachabilityActuallyChanged()
{
    emit controlsChanged();
}

void PNPNotificationsViewController::tellDelegateNotificationsChanged()
{
    if (m_delegate)
        m_delegate->notificationsViewControllerDidChangeNotifications(this);
}

// ---- Reading ----

bool PNPNotificationsViewController::markNotificationRead(PNPAction *notification)
{
    // A notification is sent only while online and only if it is still unread. It is saved locally
    // first, and server errors go to the paging base's error handler.
    if (offline() || !notification->unread())
        return false;
    notification->setUnread(false);
    notification->save();
    pinloom()->updateNotification(notification, this, {}, handleErrorBlock());
    tellDelegateNotificationsChanged();
    return true;
}

void PNPNotificationsViewController::selectRow(int row)
{
    if (row < 0 || row >= int(submodels().size()))
        return;
    PNPAction *notification = actionForRow(row);
    // The row is redrawn only when its read state actually changed.
    if (markNotificationRead(notification))
        didChangeSubmodel(notification);
    // The flag is set around the delegate call, so that if the delegate closes the screen,
    // viewWillDisappear skips marking every notification read.
    m_dismissedBySelecting = true;
    if (m_delegate)
        m_delegate->notificationsViewControllerDidSelectNotification(this, notification);
    m_dismissedBySelecting = false;
}

void PNPNotificationsViewController::markAllNotificationsRead()
{
    if (!m_member || offline())
        return;
    pinloom()->markAllNotificationsAsReadForMember(m_member);
    m_member->save();
    tellDelegateNotificationsChanged();
}

void PNPNotificationsViewController::applicationWillResignActive()
{
    if (!m_member || offline())
        return;
    // Everything is marked read, then each loaded row is redrawn to reflect it.
    markAllNotificationsRead();
    for (PNPAction *notification : submodels())
        didChangeSubmodel(notification);
}

// ---- Appearance ----

void PNPNotificationsViewController::viewDidLoad()
{
    // Loading the view without a member throws.
    if (!m_member)
        throw PNPInternalInconsistencyException(u"self.member"_s);
    PNPActionPagingViewController::viewDidLoad();
}

void PNPNotificationsViewController::viewDidAppear(bool animated)
{
    PNPActionPagingViewController::viewDidAppear(animated);
    // The existing-connection check keeps repeated appearances from connecting twice.
    if (PNPAppEvents *events = PNPScreenContext::shared().appEvents; events && !m_resignActiveConnection)
        m_resignActiveConnection = connect(events, &PNPAppEvents::applicationWillResignActive, this,
            &PNPNotificationsViewController::applicationWillResignActive);
    // Each appearance reloads the first page unless a load is already running; offline, the stored
    // notifications stay.
    if (online() && !isLoadingSubmodels())
        loadFirstPageOfSubmodelsAnimated(false);
    emit controlsChanged();
}

void PNPNotificationsViewController::viewWillDisappear(bool animated)
{
    PNPActionPagingViewController::viewWillDisappear(animated);
    // The connection is dropped on leaving, so a later resign-active event does not mark
    // notifications read for a list that is no longer shown.
    disconnect(m_resignActiveConnection);
    m_resignActiveConnection = {};
    if (!m_dismissedBySelecting)
        markAllNotificationsRead();
}
