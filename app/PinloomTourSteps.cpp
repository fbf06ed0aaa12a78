// The tour's steps, area by area. Each area adds the steps that show its screens; later areas start from
// where the earlier ones left the application (signed in, on the home screen).
#include "PNPAction.h"
#include "PNPAlertQueue.h"
#include "PNPAuthSelectionController.h"
#include "PNPAvatarSelectViewController.h"
#include "PNPBoardViewController.h"
#include "PNPDeviceProfile.h"
#include "PNPError.h"
#include "PNPGoogleLogInViewController.h"
#include "PNPLogInViewController.h"
#include "PNPMemberBoardsPadViewController.h"
#include "PNPMemberBoardsViewController.h"
#include "PNPMemberMenuViewController.h"
#include "PNPNavigationController.h"
#include "PNPNotificationsViewController.h"
#include "PNPSignUpViewController.h"
#include "PNPSitePageViewController.h"
#include "PNPSiteSelectorViewController.h"
#include "PNPStandardScreenContext.h"
#include "PNPWebPageHost.h"
#include "PNPWindowPresenter.h"
#include "PinloomShell.h"
#include "PinloomTour.h"

#include <QQuickItem>
#include <QQuickWindow>

namespace PinloomTourSteps {

namespace {
// The visible item of the window with that object name, if any.
QQuickItem *visibleItem(QQuickItem *item, const QString &objectName)
{
    // Depth-first from item: an invisible item stops the search of its whole subtree, so a match
    // must be visible and sit under visible ancestors; the first match in child order wins.
    if (!item || !item->isVisible())
        return nullptr;
    if (item->objectName() == objectName)
        return item;
    const QList<QQuickItem *> children = item->childItems();
    for (QQuickItem *child : children)
        if (QQuickItem *found = visibleItem(child, objectName))
            return found;
    return nullptr;
}

bool webPageShown(const PNPWebPageHost *page)
{
    // A page counts as shown once it exists, is neither busy nor hidden and has a URL; a null page
    // gives false.
    return page && !page->isBusy() && !page->isHidden() && !page->url().isEmpty();
}

// From the boards list: the notifications (a modal screen on the phone, a popover on the tablet) and a
// notification opening its board; the member menu (the phone's action sheet, the tablet's popover); the
// avatar screen and its alert for a device without a camera.
void addNotificationsAndMemberSteps(PinloomTour &tour)
{
    PNPStandardScreenContext *screens = tour.shell()->screens();
    PNPWindowPresenter *presenter = screens->windowPresenter();
    PNPAlertQueue *alerts = screens->alertQueue();
    const bool tablet = screens->device()->isTablet();
    PinloomTour *t = &tour;

    // boards is the root stack's top screen, cast; it is null whenever something other than the
    // boards list is on top of that stack.
    const auto boards = [presenter] {
        return qobject_cast<PNPMemberBoardsViewController *>(
            presenter->rootNavigationController()->topViewController());
    };
    // The board pushed over the boards list, under any card screen it shows.
    const auto openedBoard = [presenter]() -> PNPBoardViewController * {
        // The stack is walked from the top down and the first board found is returned, so a card
        // screen pushed above it is passed over; nullptr when no board is on the stack.
        const QList<PNPViewController *> stack = presenter->rootNavigationController()->viewControllers();
        for (auto screen = stack.crbegin(); screen != stack.crend(); ++screen) {
            if (auto *board = qobject_cast<PNPBoardViewController *>(*screen))
                return board;
        }
        return nullptr;
    };
    // pad is null unless the boards list on top is the tablet one; only the tablet branches call
    // it.
    const auto pad = [boards] { return qobject_cast<PNPMemberBoardsPadViewController *>(boards()); };
    const auto nothingPresented = [presenter] { return presenter->presentations().isEmpty(); };
    // boardsShown: the boards list on top of the root stack and no presentation over it.
    const auto boardsShown = [boards, nothingPresented] { return boards() && nothingPresented(); };

    tour.addStep(
        QStringLiteral("notifications"),
        [boards, pad, tablet, screens] {
            // On the tablet the notifications open at a point set as an offset from the window
            // width, so near its right edge; the phone calls showNotifications with no position.
            if (tablet)
                pad()->showNotificationsAt(screens->device()->windowWidth() - 150, 88);
            else
                boards()->showNotifications();
        },
        [t] {
            auto *notifications = t->top<PNPNotificationsViewController>();
            // Waits for the first page to be loaded and for no further page to be loading.
            return notifications && notifications->hasLoadedFirstPageOfSubmodels()
                && !notifications->isLoadingSubmodels();
        });
    tour.addStep(
        QStringLiteral("notification-opens-board"),
        [t] {
            auto *notifications = t->top<PNPNotificationsViewController>();
            // Rows are scanned for the first notification about a card; the loop stops at the last
            // row, so without one the last row is selected. Example: entity types [board, card,
            // list] select row 1.
            int row = 0;
            while (row < notifications->submodels().size() - 1
                && notifications->submodels().at(row)->entityType() != PNPActionEntityTypeCard)
                ++row;
            notifications->selectRow(row);
        },
        [openedBoard] {
            // The board opens with the notification's card over it.
            PNPBoardViewController *board = openedBoard();
            // Waits for a board on the stack that has finished reloading and holds a card
            // controller.
            return board && !board->isReloading() && board->currentCardController();
        });
    // Closes the card without animation and waits for nothing presented before the board is popped
    // back to the boards list.
    tour.addStep(
        {}, [openedBoard] { openedBoard()->dismissCurrentCardAnimated(false, {}); }, nothingPresented);
    tour.addStep(
        {}, [t] { t->topScreen()->navigationController()->popViewControllerAnimated(false); }, boardsShown);

    if (tablet) {
        // The member menu opens as a popover at a point near the window's right edge; its avatar
        // entry then leads to the avatar screen.
        tour.addStep(
            QStringLiteral("member-menu"),
            [pad, screens] { pad()->showMemberMenu(screens->device()->windowWidth() - 34, 88); },
            [t] { return t->top<PNPMemberMenuViewController>() != nullptr; });
        tour.addStep(
            QStringLiteral("avatar"), [t] { t->top<PNPMemberMenuViewController>()->changeAvatar(); },
            [t] { return t->top<PNPAvatarSelectViewController>() != nullptr; });
    } else {
        tour.addStep(
            QStringLiteral("member-menu"), [boards] { boards()->showMenu(); },
            [alerts] { return alerts->isActionSheetShowing(); });
        // On the phone the avatar screen comes from answering button 2 of the member action sheet.
        tour.addStep(
            QStringLiteral("avatar"), [alerts] { alerts->answerActionSheet(2); },
            [t] { return t->top<PNPAvatarSelectViewController>() != nullptr; });
    }
    // Asking for a new photo raises an alert, which the next step answers with its button 0.
    tour.addStep(
        QStringLiteral("avatar-no-camera"),
        [t] { t->top<PNPAvatarSelectViewController>()->didTapUseNewPhoto(); },
        [alerts] { return alerts->isAlertShowing(); });
    tour.addStep(
        {}, [alerts] { alerts->answerAlert(0); }, [alerts] { return !alerts->isAlertShowing(); });
    // Dismissing the top navigation controller closes the avatar screen, and the wait is for the
    // boards list with nothing presented over it.
    tour.addStep(
        {},
        [presenter] { presenter->dismissNavigationController(presenter->topNavigationController(), false); },
        boardsShown);
}
} // namespace

// Walks the signed-out screens, from the sign-in choices through the site selector, failed log-in
// and sign-up attempts and their web pages, to a log-in with the given credentials, then shows an
// error on the boards list.
void addSignInSteps(PinloomTour &tour, const QString &username, const QString &password)
{
    PNPStandardScreenContext *screens = tour.shell()->screens();
    PNPWindowPresenter *presenter = screens->windowPresenter();
    PNPAlertQueue *alerts = screens->alertQueue();
    const bool tablet = screens->device()->isTablet();
    PinloomTour *t = &tour;

    const auto root = [t] { return t->rootScreen(); };
    const auto nothingPresented = [presenter] { return presenter->presentations().isEmpty(); };
    // dismissTop closes the topmost presented navigation controller and popTop pops the top
    // screen, both without animation; each step that uses them waits for the screen that should
    // then be on top.
    const auto dismissTop = [presenter] {
        presenter->dismissNavigationController(presenter->topNavigationController(), false);
    };
    const auto popTop = [t] { t->topScreen()->navigationController()->popViewControllerAnimated(false); };
    const auto alertShowing = [alerts] { return alerts->isAlertShowing(); };
    const auto answerAlert = [alerts] { alerts->answerAlert(0); };
    const auto noAlert = [alerts] { return !alerts->isAlertShowing(); };
    // The root screen's method is called by name through Qt's meta-object system, with different
    // names on the tablet and on the phone; if the root has no such method the call does nothing
    // and returns false.
    const auto openLogIn
        = [root, tablet] { QMetaObject::invokeMethod(root(), tablet ? "logIn" : "showLoginView"); };
    const auto openSignUp
        = [root, tablet] { QMetaObject::invokeMethod(root(), tablet ? "signUp" : "showSignUpView"); };
    const auto logInShown = [t] { return t->top<PNPLogInViewController>() != nullptr; };
    const auto signUpShown = [t] { return t->top<PNPSignUpViewController>() != nullptr; };

    // The first step has no action: it waits until an auth selection screen on top shows its
    // controls or, when the top screen is of another kind, until the root screen is on top.
    tour.addStep(QStringLiteral("log-in-options"), {}, [t] {
        auto *phoneRoot = qobject_cast<PNPAuthSelectionController *>(t->topScreen());
        return phoneRoot ? phoneRoot->controlsShown() : t->topScreen() == t->rootScreen();
    });

    // The site selector is opened through a method called by name on the root screen, and the next
    // step dismisses it again.
    tour.addStep(
        QStringLiteral("site-selector"),
        [root] { QMetaObject::invokeMethod(root(), "didTriggerSecretSiteSelector"); },
        [t] { return t->top<PNPSiteSelectorViewController>() != nullptr; });
    tour.addStep({}, dismissTop, nothingPresented);

    tour.addStep(QStringLiteral("log-in"), openLogIn, logInShown);
    // Logging in before the log-in-filled step sets credentials is expected to raise an alert,
    // which the next step answers.
    tour.addStep(
        QStringLiteral("log-in-refused"), [t] { t->top<PNPLogInViewController>()->logIn(); }, alertShowing);
    tour.addStep({}, answerAlert, noAlert);
    // The Google screen counts as shown once its web page is shown; popping it returns to the
    // log-in screen.
    tour.addStep(
        QStringLiteral("google-log-in"), [t] { t->top<PNPLogInViewController>()->logInWithGoogle(); },
        [t] {
            auto *google = t->top<PNPGoogleLogInViewController>();
            return google && webPageShown(google->webPage());
        });
    tour.addStep({}, popTop, logInShown);
    // Forgot password shows a site page; as with Google the wait is for its web page, and the
    // log-in screen is dismissed after it is popped.
    tour.addStep(
        QStringLiteral("forgot-password"), [t] { t->top<PNPLogInViewController>()->forgotPassword(); },
        [t] {
            auto *page = t->top<PNPSitePageViewController>();
            return page && webPageShown(page->webPage());
        });
    tour.addStep({}, popTop, logInShown);
    tour.addStep({}, dismissTop, nothingPresented);

    tour.addStep(QStringLiteral("sign-up"), openSignUp, signUpShown);
    tour.addStep(
        QStringLiteral("sign-up-refused"),
        [t] {
            auto *signUp = t->top<PNPSignUpViewController>();
            // The sign-up form gets a space-padded short name and an address and is submitted; the
            // step waits for the alert that follows.
            signUp->setFullName(QStringLiteral("  Al "));
            signUp->setEmail(QStringLiteral("al@example.com"));
            signUp->signUp();
        },
        alertShowing);
    tour.addStep({}, answerAlert, noAlert);
    // The terms open in a site page over sign-up; it is popped and sign-up dismissed before the
    // real log-in.
    tour.addStep(
        QStringLiteral("terms-of-service"), [t] { t->top<PNPSignUpViewController>()->showTermsOfService(); },
        [t] {
            auto *page = t->top<PNPSitePageViewController>();
            return page && webPageShown(page->webPage());
        });
    tour.addStep({}, popTop, signUpShown);
    tour.addStep({}, dismissTop, nothingPresented);

    tour.addStep({}, openLogIn, logInShown);
    // The credentials are set with no condition to wait for; the next step logs in and waits for
    // the boards list.
    tour.addStep(QStringLiteral("log-in-filled"),
        [t, username, password] {
            auto *logIn = t->top<PNPLogInViewController>();
            logIn->setUsername(username);
            logIn->setPassword(password);
        },
        {});
    tour.addStep(
        QStringLiteral("home"), [t] { t->top<PNPLogInViewController>()->logIn(); },
        [t] { return t->top<PNPMemberBoardsViewController>() != nullptr; });
    tour.addStep(
        tablet ? QStringLiteral("failure-alert") : QStringLiteral("failure-banner"),
        [t] {
            // A network-domain error is handed to the top screen; the tablet shows it as an alert
            // and the phone as an error view, which is why the step's name and wait depend on the
            // device.
            t->topScreen()->handleError(
                PNPError(PNPError::networkDomain(), 99, QStringLiteral("The service could not be reached")),
                nullptr);
        },
        [t, tablet, alerts] {
            return tablet ? alerts->isAlertShowing() : t->topScreen()->isErrorViewShown();
        });
    // Only the tablet's alert has to be answered; the phone's error view is left as it is.
    if (tablet)
        tour.addStep({}, answerAlert, noAlert);
}

// The tablet's inline new-board form with a name typed, and its visibility choices; then it closes again
// (nothing is made, so that later pictures show the demo boards only).
void addAddBoardFormSteps(PinloomTour &tour)
{
    QQuickWindow *window = tour.shell()->window();
    PNPWindowPresenter *presenter = tour.shell()->screens()->windowPresenter();
    // The list under its popover too.
    const auto pad = [presenter] {
        // pad reads the root stack's top, so it still finds the boards list while the visibility
        // popover is presented over it.
        return qobject_cast<PNPMemberBoardsPadViewController *>(
            presenter->rootNavigationController()->topViewController());
    };
    // The form counts as shown only when the pad has an add-board view and a visible item named
    // addBoardNameField is in the window's item tree.
    const auto formShown = [pad, window] {
        return pad() && pad()->currentAddBoardView()
            && visibleItem(window->contentItem(), QStringLiteral("addBoardNameField"));
    };
    const auto popoverShown = [pad, presenter] {
        // A navigation controller presented over the pad's own marks the visibility popover.
        return pad() && presenter->presentedNavigationController(pad()->navigationController());
    };
    tour.addStep(
        QStringLiteral("boards-add-board"),
        [pad] {
            pad()->beginAddingBoard(0);
            pad()->currentAddBoardView()->setBoardName(QStringLiteral("Launch Plan"));
        },
        formShown);
    tour.addStep(
        QStringLiteral("boards-add-board-visibility"),
        [pad, window] {
            QQuickItem *button
                = visibleItem(window->contentItem(), QStringLiteral("addBoardVisibilityButton"));
            // The anchor is the button's bottom centre in scene coordinates; e.g. an 80 by 30
            // button maps its local point (40, 30).
            const QPointF anchor = button->mapToScene(QPointF(button->width() / 2, button->height()));
            pad()->currentAddBoardView()->didTapVisibilityButton(anchor.x(), anchor.y());
        },
        popoverShown);
    tour.addStep(
        {},
        [pad, presenter] {
            // The popover is dismissed first and the form closed after it; the wait needs the pad
            // with neither of them left.
            presenter->dismissNavigationController(
                presenter->presentedNavigationController(pad()->navigationController()), false);
            pad()->closeAddBoardView();
        },
        [pad, popoverShown] { return pad() && !pad()->currentAddBoardView() && !popoverShown(); });
}

// The boards list is loaded from the server first; the tablet then filters archived and open
// boards, shows the add-board form and goes on to notifications, while the phone runs searches
// instead.
void addBoardsSteps(PinloomTour &tour)
{
    const bool tablet = tour.shell()->screens()->device()->isTablet();
    PinloomTour *t = &tour;
    // boardsListed needs the boards list on top, not refreshing, with no error view and a
    // non-empty cached board list; every step added directly in this function waits on it.
    const auto boardsListed = [t] {
        auto *boards = t->top<PNPMemberBoardsViewController>();
        return boards && !boards->isRefreshing() && !boards->isErrorViewShown()
            && !boards->cachedSortedBoards().isEmpty();
    };

    tour.addStep(
        QStringLiteral("boards"), [t] { t->top<PNPMemberBoardsViewController>()->loadDataFromServer(); },
        boardsListed);
    // The tablet branch returns early, so the phone's search steps never run on the tablet.
    if (tablet) {
        tour.addStep(
            QStringLiteral("boards-archived"),
            [t] {
                t->top<PNPMemberBoardsPadViewController>()->setFilter(
                    PNPMemberBoardsPadViewController::PNPBoardsFilterArchived);
            },
            boardsListed);
        tour.addStep(
            {},
            [t] {
                t->top<PNPMemberBoardsPadViewController>()->setFilter(
                    PNPMemberBoardsPadViewController::PNPBoardsFilterOpen);
            },
            boardsListed);
        addAddBoardFormSteps(tour);
        addNotificationsAndMemberSteps(tour);
        return;
    }
    // "ro" and then "zzz" are typed as search text; both steps wait on boardsListed, so neither
    // checks how many boards match.
    tour.addStep(
        QStringLiteral("boards-search"),
        [t] { t->top<PNPMemberBoardsViewController>()->setSearchText(QStringLiteral("ro")); }, boardsListed);
    tour.addStep(
        QStringLiteral("boards-search-none"),
        [t] { t->top<PNPMemberBoardsViewController>()->setSearchText(QStringLiteral("zzz")); }, boardsListed);
    // The search is cancelled before the notifications and member steps, which expect the boards
    // list on top.
    tour.addStep(
        {}, [t] { t->top<PNPMemberBoardsViewController>()->cancelSearch(); }, boardsListed);
    addNotificationsAndMemberSteps(tour);
}

} // namespace PinloomTourSteps
