#pragma once

#include "PNPActionPagingViewController.h"
#include "PNPDateFormatter.h"
#include "PNPStoreReference.h"
#include "PNPWeakDelegate.h"

#include <QtQml/qqmlregistration.h>

class PNPAction;
class PNPMember;
class PNPNotificationsViewController;

class PNPNotificationsViewControllerDelegate {
public:
    virtual ~PNPNotificationsViewControllerDelegate() = default;
    // The unread counts may have changed.
    virtual void notificationsViewControllerDidChangeNotifications(PNPNotificationsViewController *screen)
        = 0;
    // The member chose a notification; the delegate opens what it names and usually closes this screen.
    virtual void notificationsViewControllerDidSelectNotification(
        PNPNotificationsViewController *screen, PNPAction *notification)
        = 0;
};

// The signed-in member's notifications, newest first, a page at a time. Choosing one marks it read and
// hands it to the delegate; leaving the screen without choosing, or the application going inactive,
// marks them all read. Offline nothing is marked and nothing loads; the stored notifications stay.
class PNPNotificationsViewController : public PNPActionPagingViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made in C++")
    Q_PROPERTY(bool allowsPullToRefresh READ allowsPullToRefresh CONSTANT)
    Q_PROPERTY(bool pullToRefreshRunning READ isPullToRefreshRunning NOTIFY controlsChanged)
    Q_PROPERTY(bool infiniteScrollingShown READ isInfiniteScrollingShown NOTIFY controlsChanged)
    Q_PROPERTY(bool infiniteScrollingRunning READ isInfiniteScrollingRunning NOTIFY controlsChanged)
    Q_PROPERTY(bool noNotificationsViewShown READ isNoNotificationsViewShown NOTIFY controlsChanged)
public:
    explicit PNPNotificationsViewController(
        PNPMember *member, bool allowsPullToRefresh = false, QObject *parent = nullptr);

    PNPMember *member() const { return m_member; }
    template <class Delegate> void setDelegate(Delegate *delegate) { m_delegate.set(delegate); }

    PNPManagedObject *model() const override;
    QString submodelsUrlForCount(int count, bool more) const override;

    bool allowsPullToRefresh() const { return m_allowsPullToRefresh; }
    bool isPullToRefreshRunning() const { return m_pullToRefreshRunning; }
    bool isInfiniteScrollingShown() const;
    bool isInfiniteScrollingRunning() const { return m_infiniteScrollingRunning; }
    bool isNoNotificationsViewShown();
    const PNPDateFormatter &dateFormatter() const { return m_dateFormatter; }
    // A row's date: how long ago, or "MM/dd/yyyy" in GMT for older ones.
    Q_INVOKABLE QString dateText(const QDateTime &date) const;

    // ---- What the member does ----
    Q_INVOKABLE void didPullToRefresh();
    // A drag of the list ended `offset` below its top (negative: pulled past it).
    Q_INVOKABLE void scrollViewDidEndDragging(qreal offset);
    Q_INVOKABLE void didScrollToEnd();
    Q_INVOKABLE void selectRow(int row);
    // Marks one notification read while online; true when it was unread and is now read.
    bool markNotificationRead(PNPAction *notification);
    bool isDismissedBySelecting() const { return m_dismissedBySelecting; }

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void reachabilityActuallyChanged() override;

signals:
    void controlsChanged();

protected:
    void didBeginLoadingFirstPageOfSubmodelsAnimated(bool animated) override;
    void didBeginLoadingNextPageOfSubmodelsAnimated(bool animated) override;
    void didFinishLoadingFirstPageOfSubmodelsAnimated(bool animated) override;
    void didFinishLoadingNextPageOfSubmodelsAnimated(bool animated) override;
    void didFailLoadingFirstPageOfSubmodelsAnimated(bool animated) override;
    void didFailLoadingNextPageOfSubmodelsAnimated(bool animated) override;

private:
    void setPullToRefreshRunning(bool running);
    void setInfiniteScrollingRunning(bool running);
    void pageDidEnd(bool first);
    void markAllNotificationsRead();
    void applicationWillResignActive();
    void tellDelegateNotificationsChanged();

    PNPStoreReference<PNPMember> m_member;
    bool m_allowsPullToRefresh;
    bool m_pullToRefreshRunning = false;
    bool m_infiniteScrollingRunning = false;
    bool m_dismissedBySelecting = false;
    PNPDateFormatter m_dateFormatter;
    QMetaObject::Connection m_resignActiveConnection;
    PNPWeakDelegate<PNPNotificationsViewControllerDelegate> m_delegate;
};
