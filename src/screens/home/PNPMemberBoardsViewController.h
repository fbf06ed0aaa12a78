#pragma once

#include "PNPViewController.h"

#include <QHash>
#include <QList>
#include <QVariantMap>
#include <optional>

class PNPBoard;
class PNPBoardsListModel;
class PNPCard;
class PNPCreateBoardViewController;
class PNPMember;
class PNPOrganization;

// The signed-in member's home screen on the phone: his open boards grouped by organization (section 0 his
// boards without one, then one section per organization by name), a search that lists every open board
// whose name contains the text in any case and with any accents, an add-board row where he may create
// boards, the unread-notifications badge and the menu. It shows the store at once and reloads from the
// service each time it appears online (pull-to-refresh).
//
// The tablet's form derives from it and lays the same sections out as grids of thumbnails.
class PNPMemberBoardsViewController : public PNPViewController {
    Q_OBJECT
    Q_PROPERTY(QString memberName READ memberName NOTIFY memberChanged)
    Q_PROPERTY(QObject *rows READ rowsObject CONSTANT)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)
    Q_PROPERTY(bool filtering READ isFiltering NOTIFY searchTextChanged)
    Q_PROPERTY(QString notificationsBadge READ notificationsBadge NOTIFY notificationsChanged)
    Q_PROPERTY(bool refreshing READ isRefreshing NOTIFY refreshingChanged)
public:
    explicit PNPMemberBoardsViewController(PNPMember *member, QObject *parent = nullptr);

    PNPMember *member() const { return m_member; }
    void setMember(PNPMember *member);
    QString memberName() const { return m_memberName; }
    PNPBoardsListModel *rows() const { return m_rows; }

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
    // Drops every cache; the next read rebuilds it from the store.
    virtual void clearCachedData();
    // Lays the rows out again from the (cached) sections.
    virtual void reloadData();

    QString searchText() const { return m_searchText; }
    void setSearchText(const QString &text);
    bool isFiltering() const { return !m_searchText.isEmpty(); }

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
    // Until the notifications screen exists, asking for it only announces the wish.
    Q_INVOKABLE virtual void showNotifications();
    virtual void showBoardViewForBoard(PNPBoard *board, PNPCard *card = nullptr);
    void showNewBoardViewWithOrganization(PNPOrganization *organization);
    void createBoardViewControllerDidCreateBoard(PNPCreateBoardViewController *controller, PNPBoard *board);
    // A push payload: "idBoard" (and "idCard") open that board (and card), anything else the notifications.
    void dealWithRemoteNotification(const QVariantMap &payload);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void reachabilityActuallyChanged() override;

signals:
    void memberChanged();
    void searchTextChanged();
    void notificationsChanged();
    void refreshingChanged();
    void notificationsRequested();

protected:
    void setRefreshing(bool refreshing);
    void refreshBadge();
    static QString sectionKey(const PNPOrganization *organization);

private:
    QObject *rowsObject() const;
    void forgetStore();
    void layOutPhoneRows();

    PNPMember *m_member = nullptr; // belongs to the store; forgotten when the store is emptied
    QString m_memberName;
    PNPBoardsListModel *m_rows;
    QString m_searchText;
    bool m_refreshing = false;
    bool m_followsPushes = false;
    std::optional<QList<PNPBoard *>> m_cachedSortedBoards;
    std::optional<QList<PNPOrganization *>> m_cachedSortedOrganizations;
    std::optional<QList<PNPBoard *>> m_cachedSortedFilteredBoards;
    QHash<QString, QList<PNPBoard *>> m_sectionsToBoards;
};
