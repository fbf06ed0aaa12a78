#pragma once

#include "PNPAddBoardView.h"
#include "PNPAvatarSelectPadViewController.h"
#include "PNPBoardPresentation.h"
#include "PNPMemberBoardsViewController.h"
#include "PNPMemberMenuViewController.h"
#include "PNPTapToDismissNavigationController.h"

#include <QRectF>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

Q_MOC_INCLUDE("PNPBoardSectionsModel.h")

class PNPBoardSectionsModel;

// The tablet's home screen: the same sections as the phone's, each a grid of board thumbnails under the
// open or archived filter, with a header that counts the boards, an inline form that creates a board by
// name, a refresh button, the boards menu, and popovers for the notifications and the member menu.
class PNPMemberBoardsPadViewController : public PNPMemberBoardsViewController,
                                         public PNPAddBoardViewDelegate,
                                         public PNPMemberMenuViewControllerDelegate,
                                         public PNPTapToDismissNavigationControllerDelegate {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made in C++")
    Q_PROPERTY(PNPBoardSectionsModel *sections READ sections CONSTANT)
    Q_PROPERTY(PNPBoardsFilter filter READ filter WRITE setFilter NOTIFY filterChanged)
    Q_PROPERTY(QString filterTitle READ filterTitle NOTIFY filterChanged)
    Q_PROPERTY(QStringList filterRows READ filterRows CONSTANT)
    Q_PROPERTY(int checkedFilterRow READ checkedFilterRow NOTIFY filterChanged)
    Q_PROPERTY(PNPAddBoardView *currentAddBoardView READ currentAddBoardView NOTIFY addBoardChanged)
    Q_PROPERTY(QSizeF thumbnailSize READ thumbnailSize CONSTANT)
    Q_PROPERTY(qreal thumbnailTitleHeight READ thumbnailTitleHeight CONSTANT)
    Q_PROPERTY(qreal thumbnailSpacing READ thumbnailSpacing CONSTANT)
public:
    enum PNPBoardsFilter { PNPBoardsFilterOpen = 0, PNPBoardsFilterArchived = 1 };
    Q_ENUM(PNPBoardsFilter)

    explicit PNPMemberBoardsPadViewController(QObject *parent = nullptr);

    PNPBoardSectionsModel *sections() const { return m_sections; }
    PNPBoardsFilter filter() const { return m_filter; }
    void setFilter(PNPBoardsFilter filter);
    QString filterTitle() const { return titleForFilter(m_filter); }
    static QString titleForFilter(PNPBoardsFilter filter);
    // The filter popover's rows, one per filter in order; the current filter's row is checked.
    QStringList filterRows() const;
    int checkedFilterRow() const { return int(m_filter); }
    Q_INVOKABLE void selectFilterRow(int row);
    static QString boardCountText(int count);
    // The grid of a section: thumbnails (and the add-board button or form) of one size, with the same
    // spacing between them and at the left and right edges.
    static QSizeF thumbnailSize() { return PNPBoardPresentation::thumbnailSize; }
    static qreal thumbnailTitleHeight() { return PNPBoardPresentation::thumbnailTitleHeight; }
    static qreal thumbnailSpacing() { return 64; }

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
    // The one open add-board form, if any.
    PNPAddBoardView *currentAddBoardView() const { return m_currentAddBoardView; }
    // Replaces the section's "Add Board" button by a form (ignored while a board is open or a board is being
    // added); the name field takes the keyboard and the form is scrolled into view.
    Q_INVOKABLE void beginAddingBoard(int section);
    // The form's visibility choices in a popover pointing at the visibility button at (x, y) of the window.
    void showAddBoardVisibilityChooser(qreal x, qreal y);
    // Ends the form's editing first (which asks again); otherwise puts the "Add Board" button back.
    void closeAddBoardView();
    // A tap anywhere outside the form, while no popover is shown, closes it.
    Q_INVOKABLE void didTapOutsideAddBoardView();
    void shouldAddBoardFromAddBoardView(PNPAddBoardView *view) override;
    void shouldHideAddBoardView(PNPAddBoardView *view) override;
    // Moves the list so that the form, at `top` of the list's content and `height` high, shows with the room
    // the pending request asks for (64 points when it opens, 50 after the device turns).
    Q_INVOKABLE void scrollAddBoardFormIntoView(
        qreal top, qreal height, qreal visibleHeight, qreal contentHeight);
    static constexpr qreal addBoardFormSpareWhenOpening = 64;
    static constexpr qreal addBoardFormSpareAfterRotation = 50;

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
    PNPBoardViewController *makeBoardViewController(PNPBoard *board) override;
    PNPAvatarSelectPadViewController *avatarSelectViewController() const { return m_avatarScreen; }

    bool shouldDisplayCardForNotification(PNPAction *notification) const override;
    bool shouldScrollToListForNotification(PNPAction *notification) const override;

    void memberMenuViewControllerDidLogOut(PNPMemberMenuViewController *menu) override;
    void memberMenuViewControllerWantsToChangeAvatar(PNPMemberMenuViewController *menu) override;
    void memberMenuViewControllerWantsToClearCachedData(PNPMemberMenuViewController *menu) override;
    bool shouldDismissNavigationController(PNPTapToDismissNavigationController *container) override;

    qreal searchBarHeight() const override { return 0; }
    // Turning the device keeps the same part of the list in view: the offset is divided by 0.71 from
    // landscape to portrait and multiplied by it the other way.
    static qreal contentOffsetAfterRotation(qreal offset, bool toPortrait);

signals:
    void filterChanged();
    void addBoardChanged();
    // The view measures the open form and answers with scrollAddBoardFormIntoView.
    void addBoardFormScrollRequested();

protected:
    // Leaving the list (a board opens over it) closes the add-board form.
    void viewWillDisappear(bool animated) override;
    PNPNavigationController *presentNotifications(PNPNotificationsViewController *notifications) override;
    bool notificationsAllowPullToRefresh() const override { return false; }

private:
    // A popover under the point `anchor` that closes on a tap outside it; returns its container.
    PNPNavigationController *presentPopover(PNPViewController *content, const QRectF &anchor);
    QHash<QString, QList<PNPBoard *>> &cacheForFilter();
    QList<PNPBoard *> boardsFromResult(const QList<PNPManagedObject *> &result) const;
    void endReloadingAndReport(PNPRequest *request, const PNPError &error);
    // Asks the view, once it has laid the form out, to bring it into view with `spare` points around it.
    void requestAddBoardFormScroll(qreal spare);

    PNPBoardSectionsModel *m_sections;
    PNPBoardsFilter m_filter = PNPBoardsFilterOpen;
    bool m_portrait = false;
    QHash<QString, QList<PNPBoard *>> m_cachedOpenBoards;
    QHash<QString, QList<PNPBoard *>> m_cachedClosedBoards;
    QPointer<PNPAddBoardView> m_currentAddBoardView;
    QPointer<PNPNavigationController> m_visibilityPopover;
    qreal m_addBoardFormSpare = -1; // the room asked for by a pending scroll to the form, -1 for none
    QRectF m_notificationsAnchor;
    QPointer<PNPNavigationController> m_memberMenuContainer;
    QPointer<PNPAvatarSelectPadViewController> m_avatarScreen;
};
