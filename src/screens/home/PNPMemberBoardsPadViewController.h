#pragma once

#include "PNPAvatarSelectPadViewController.h"
#include "PNPMemberBoardsViewController.h"
#include "PNPMemberMenuViewController.h"
#include "PNPNewBoardForm.h"
#include "PNPTapToDismissNavigationController.h"

#include <QRectF>
#include <QtQml/qqmlregistration.h>

#include <optional>

// The tablet's home screen: the same sections as the phone's, each a grid of board thumbnails under the
// open or archived filter, with a header that counts the boards, an inline form that creates a board by
// name, a refresh button, the boards menu, and popovers for the notifications and the member menu.
class PNPMemberBoardsPadViewController : public PNPMemberBoardsViewController,
                                         public PNPMemberMenuViewControllerDelegate,
                                         public PNPTapToDismissNavigationControllerDelegate {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made in C++")
    Q_PROPERTY(int filter READ filter WRITE setFilter NOTIFY filterChanged)
    Q_PROPERTY(QString filterTitle READ filterTitle NOTIFY filterChanged)
    Q_PROPERTY(int addBoardSection READ addBoardSection NOTIFY addBoardChanged)
    Q_PROPERTY(
        int addBoardVisibility READ addBoardVisibility WRITE setAddBoardVisibility NOTIFY addBoardChanged)
    Q_PROPERTY(int addBoardVisibilityIndex READ addBoardVisibilityIndex NOTIFY addBoardChanged)
    Q_PROPERTY(QString addBoardVisibilityText READ addBoardVisibilityText NOTIFY addBoardChanged)
    Q_PROPERTY(QVariantList addBoardVisibilityChoices READ addBoardVisibilityChoices NOTIFY addBoardChanged)
    Q_PROPERTY(bool addingBoard READ isAddingBoard NOTIFY addBoardChanged)
public:
    enum PNPBoardsFilter { PNPBoardsFilterOpen = 0, PNPBoardsFilterArchived = 1 };
    Q_ENUM(PNPBoardsFilter)

    explicit PNPMemberBoardsPadViewController(QObject *parent = nullptr);

    int filter() const { return m_filter; }
    void setFilter(int filter);
    QString filterTitle() const;
    static QString boardCountText(int count);

    QList<PNPBoard *> boardsForSection(int section) override;
    bool hasAddBoardRowInSection(int section) override;
    QString titleForFooterInSection(int section) override;
    void clearCachedData() override;
    void reloadData() override;

    Q_INVOKABLE void loadDataFromServer() override;
    void loadBoardsAndOrgs();
    void loadClosedBoards();
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void selectBoard(int section, int index);

    // ---- Inline board creation ----
    int addBoardSection() const { return m_addBoardSection; }
    // The form's visibility (-1 without a form), and its index among the choices the form offers.
    int addBoardVisibility() const;
    void setAddBoardVisibility(int visibility);
    int addBoardVisibilityIndex() const;
    QString addBoardVisibilityText() const;
    QVariantList addBoardVisibilityChoices() const;
    bool isAddingBoard() const { return m_addingBoard; }
    Q_INVOKABLE void beginAddingBoard(int section);
    Q_INVOKABLE void addBoardFromForm(const QString &name);
    Q_INVOKABLE void cancelAddingBoard();

    // The boards menu as a popover pointing at the button at (x, y) of the window; a board chosen there
    // opens.
    Q_INVOKABLE void showBoardsMenu(qreal x, qreal y);

    // The notifications as a popover pointing at the button at (x, y) of the window; a push without a
    // board shows them at the same place.
    Q_INVOKABLE void showNotificationsAt(qreal x, qreal y);
    // The member menu as a popover pointing at the member button at (x, y).
    Q_INVOKABLE void showMemberMenu(qreal x, qreal y);
    // The profile-picture screen, as a sheet.
    void showAvatarSelection() override;
    PNPAvatarSelectPadViewController *avatarSelectViewController() const { return m_avatarScreen; }

    bool shouldDisplayCardForNotification(PNPAction *notification) const override;
    bool shouldScrollToListForNotification(PNPAction *notification) const override;

    void memberMenuViewControllerDidLogOut(PNPMemberMenuViewController *menu) override;
    void memberMenuViewControllerWantsToChangeAvatar(PNPMemberMenuViewController *menu) override;
    void memberMenuViewControllerWantsToClearCachedData(PNPMemberMenuViewController *menu) override;
    bool shouldDismissNavigationController(PNPTapToDismissNavigationController *container) override;

signals:
    void filterChanged();
    void addBoardChanged();

protected:
    PNPNavigationController *presentNotifications(PNPNotificationsViewController *notifications) override;
    bool notificationsAllowPullToRefresh() const override { return false; }

private:
    // A popover under the point `anchor` that closes on a tap outside it; returns its container.
    PNPNavigationController *presentPopover(PNPViewController *content, const QRectF &anchor);
    QHash<QString, QList<PNPBoard *>> &cacheForFilter();
    QList<PNPBoard *> boardsFromResult(const QList<PNPManagedObject *> &result) const;
    void endReloadingAndReport(PNPRequest *request, const PNPError &error);

    int m_filter = PNPBoardsFilterOpen;
    QHash<QString, QList<PNPBoard *>> m_cachedOpenBoards;
    QHash<QString, QList<PNPBoard *>> m_cachedClosedBoards;
    int m_addBoardSection = -1;
    std::optional<PNPNewBoardForm> m_addBoardForm;
    bool m_addingBoard = false;
    QRectF m_notificationsAnchor;
    QPointer<PNPNavigationController> m_memberMenuContainer;
    QPointer<PNPAvatarSelectPadViewController> m_avatarScreen;
};
