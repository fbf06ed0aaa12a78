#pragma once

#include "PNPAvatarSelectViewController.h"
#include "PNPBoardViewControllerDelegate.h"
#include "PNPMemberImageButton.h"
#include "PNPNotificationsViewController.h"
#include "PNPStoreReference.h"
#include "PNPViewController.h"

#include <QHash>
#include <QList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <optional>

Q_MOC_INCLUDE("PNPBoardRowsModel.h")

Q_MOC_INCLUDE("PNPMemberImageView.h")

class PNPBoard;
class PNPBoardRowsModel;
class PNPCard;
class PNPCreateBoardViewController;
class PNPMember;
class PNPMemberImageView;
class PNPNavigationController;
class PNPOrganization;

// The signed-in member's home screen on the phone: his open boards grouped by organization (section 0 his
// boards without one, then one section per organization by name), a search that lists every open board
// whose name contains the text in any case and with any accents, an add-board row where he may create
// boards, the unread-notifications badge, the member's picture and the menu. It shows the store at once
// and reloads from the service each time it appears online (pull-to-refresh). It presents the
// notifications (modally, with pull-to-refresh) and opens the board a chosen notification names, and
// presents the profile-picture screen.
//
// The tablet's form derives from it and lays the same sections out as grids of thumbnails.
class PNPMemberBoardsViewController : public PNPViewController,
                                      public PNPNotificationsViewControllerDelegate,
                                      public PNPAvatarSelectViewControllerDelegate,
                                      public PNPBoardViewControllerDelegate {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made in C++")
    Q_PROPERTY(QString memberName READ memberName NOTIFY memberChanged)
    Q_PROPERTY(PNPBoardRowsModel *rows READ rows CONSTANT)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)
    Q_PROPERTY(bool filtering READ isFiltering NOTIFY searchTextChanged)
    Q_PROPERTY(QString notificationsBadge READ notificationsBadge NOTIFY notificationsChanged)
    Q_PROPERTY(bool refreshing READ isRefreshing NOTIFY refreshingChanged)
    Q_PROPERTY(bool pullToRefreshEnabled READ isPullToRefreshEnabled NOTIFY searchTextChanged)
    Q_PROPERTY(qreal searchBarHeight READ searchBarHeight CONSTANT)
    Q_PROPERTY(bool searchBarEditing READ isSearchBarEditing WRITE setSearchBarEditing NOTIFY
            searchBarEditingChanged)
    Q_PROPERTY(qreal contentOffset READ contentOffset NOTIFY contentOffsetRequested)
    Q_PROPERTY(PNPMemberImageView *memberImage READ memberImage CONSTANT)
    Q_PROPERTY(PNPMemberImageButton *memberButton READ memberButton CONSTANT)
public:
    explicit PNPMemberBoardsViewController(PNPMember *member, QObject *parent = nullptr);

    PNPMember *member() const { return m_member; }
    void setMember(PNPMember *member);
    QString memberName() const { return m_memberName; }
    PNPBoardRowsModel *rows() const { return m_rows; }
    // The member button, which opens the member menu; its picture reloads when the member's picture
    // changes. The phone's is 30 points with a picture of its size, the tablet's 44 x 40 around 32.
    PNPMemberImageButton *memberButton() const { return m_memberButton; }
    PNPMemberImageView *memberImage() const;

    // ---- Sections (0: boards without an organization; i: organization i - 1) ----
    QList<PNPBoard *> cachedSortedBoards();
    QList<PNPOrganization *> cachedSortedOrganizations();
    QList<PNPBoard *> cachedSortedFilteredBoards();
    int numberOfSections();
    PNPOrganization *organizationForSection(int section);
    virtual QList<PNPBoard *> boardsForSection(int section);
    virtual bool hasAddBoardRowInSection(int section);
    QString titleForHeaderInSection(int section);
    virtual QString titleForFooterInSection(int section);
    static QString addBoardRowTitle(const PNPOrganization *organization);
    // Heights of the rows that hold no board.
    static constexpr qreal headerRowHeight = 40;
    static constexpr qreal footerRowHeight = 36;
    static constexpr qreal addBoardRowHeight = 44;
    // Drops every cache; the next read rebuilds it from the store.
    virtual void clearCachedData();
    // Lays the rows out again from the (cached) sections.
    virtual void reloadData();

    QString searchText() const { return m_searchText; }
    void setSearchText(const QString &text);
    bool isFiltering() const { return !m_searchText.isEmpty(); }
    // Pulling the list down refreshes it, except while filtering.
    bool isPullToRefreshEnabled() const { return !isFiltering(); }
    // While the search text is edited, a cancel button stands where the notifications button is.
    bool isSearchBarEditing() const { return m_searchBarEditing; }
    void setSearchBarEditing(bool editing);

    // ---- Scrolling (offsets from the top of the search bar, which heads the list) ----
    // The search bar heads the phone's list; the tablet has none (0).
    virtual qreal searchBarHeight() const { return 44; }
    // Where the list is, as its view reports it, or where the screen last asked it to go.
    qreal contentOffset() const { return m_contentOffset; }
    Q_INVOKABLE void scrollViewDidScroll(qreal offset);
    // A drag ended at `offset`: far enough past the top, it refreshes.
    Q_INVOKABLE void scrollViewDidEndDragging(qreal offset);
    // The list came to rest: the search bar snaps shown or hidden (not while filtering).
    Q_INVOKABLE void scrollViewDidEndScrolling();

    int unreadNotificationCount() const;
    QString notificationsBadge() const;
    bool isRefreshing() const { return m_refreshing; }

    // ---- Loading ----
    Q_INVOKABLE virtual void loadDataFromServer();
    void loadNotifications(int count);

    // ---- What the rows and buttons do ----
    Q_INVOKABLE void selectRow(int row);
    Q_INVOKABLE void cancelSearch();
    Q_INVOKABLE void showMenu();
    Q_INVOKABLE virtual void showNotifications();
    // The presented notifications screen, if any.
    PNPNotificationsViewController *notificationsViewController() const { return m_notifications; }
    // The profile-picture screen of the layout.
    virtual void showAvatarSelection();
    virtual void showBoardViewForBoard(PNPBoard *board, PNPCard *card = nullptr);
    // The layout's board screen for the board, with this screen as its delegate.
    virtual PNPBoardViewController *makeBoardViewController(PNPBoard *board);
    void shouldDismissBoardViewController(PNPBoardViewController *boardScreen) override;
    void boardViewControllerDidChangeBoard(PNPBoardViewController *, PNPBoard *) override { }
    void showNewBoardViewWithOrganization(PNPOrganization *organization);
    void createBoardViewControllerDidCreateBoard(PNPCreateBoardViewController *controller, PNPBoard *board);
    // A push payload: "idBoard" (and "idCard") open that board (and card), anything else the notifications.
    void dealWithRemoteNotification(const QVariantMap &payload);

    // ---- The notifications screen and the avatar screen report here ----
    void notificationsViewControllerDidChangeNotifications(PNPNotificationsViewController *screen) override;
    // Organization notifications open nothing; any other closes the notifications and opens its board,
    // there showing its card or list when the layout's rule says so.
    void notificationsViewControllerDidSelectNotification(
        PNPNotificationsViewController *screen, PNPAction *notification) override;
    virtual bool shouldDisplayCardForNotification(PNPAction *notification) const;
    virtual bool shouldScrollToListForNotification(PNPAction *notification) const;
    void avatarSelectViewControllerDidChangeAvatar(PNPAvatarSelectViewController *screen) override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void reachabilityActuallyChanged() override;

signals:
    void memberChanged();
    void searchTextChanged();
    void notificationsChanged();
    void refreshingChanged();
    void searchBarEditingChanged();
    // The screen moves the list to `contentOffset`.
    void contentOffsetRequested();

protected:
    void setRefreshing(bool refreshing);
    void scrollToOffset(qreal offset);
    void refreshBadge();
    // The badge and the application icon's badge.
    void refreshBadges();
    // Presents the notifications screen in the layout's way; returns its container.
    virtual PNPNavigationController *presentNotifications(PNPNotificationsViewController *notifications);
    virtual bool notificationsAllowPullToRefresh() const { return true; }
    // Empties the store (the sign-in stays) and goes back to the root screen, which loads everything again.
    void clearCachedDataAndStartOver();
    // Closes `container` (presented by this screen) and forgets it.
    void dismissPresented(QPointer<PNPNavigationController> &container, bool animated);
    QPointer<PNPNavigationController> m_notificationsContainer;
    QPointer<PNPNavigationController> m_avatarContainer;
    static QString sectionKey(const PNPOrganization *organization);

private:
    void forgetStore();
    void layOutPhoneRows();

    PNPStoreReference<PNPMember> m_member;
    QString m_memberName;
    PNPBoardRowsModel *m_rows;
    PNPMemberImageButton *m_memberButton;
    int m_avatarObservation = 0;
    QPointer<PNPNotificationsViewController> m_notifications;
    QString m_searchText;
    bool m_refreshing = false;
    bool m_searchBarEditing = false;
    qreal m_contentOffset = 0;
    bool m_followsPushes = false;
    std::optional<QList<PNPBoard *>> m_cachedSortedBoards;
    std::optional<QList<PNPOrganization *>> m_cachedSortedOrganizations;
    std::optional<QList<PNPBoard *>> m_cachedSortedFilteredBoards;
    QHash<QString, QList<PNPBoard *>> m_sectionsToBoards;
};
