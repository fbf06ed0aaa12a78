/*
 * Runs the phone's sign-in root. On each appearance it either pushes the member's boards or sets
 * the spinner, buttons and offline notice from the reachability state, and every reachability
 * change sets them again. Scroll offsets become a page index. The log-in, sign-up and
 * site-selector screens are presented full screen, each in its own modal navigation controller,
 * and a finished log-in or sign-up dismisses them without animation.
 */
#include "PNPAuthSelectionController.h"

#include "PNPCrashReporter.h"
#include "PNPMemberBoardsViewController.h"
#include "PNPModalNavigationController.h"
#include "PNPSiteSelectorViewController.h"
#include "PNPinloom.h"

#include <QtMath>

#include <algorithm>

int PNPAuthSelectionController::pageForScrollOffset(qreal offset, qreal pageWidth)
{
    // A zero or negative width has nothing to divide by, so page 0 is returned.
    if (pageWidth <= 0)
        return 0;
    // Example: offset 830 with width 320 gives 2.59, which rounds to page 3. An overscroll such as
    // 2100 / 320 = 6.56 rounds to 7 and is clamped to page 5.
    return std::clamp(qRound(offset / pageWidth), 0, introPageCount - 1);
}

PNPAuthSelectionController::PNPAuthSelectionController(QObject *parent)
    : PNPViewController(parent)
{
    setTitle(QStringLiteral("Log In Options"));
}

void PNPAuthSelectionController::viewWillAppear(bool animated)
{
    PNPViewController::viewWillAppear(animated);
    // While no one is signed in, crash reports carry a placeholder user name.
    PNPCrashReporter::setUserName(QStringLiteral("not logged in"));
    navigationController()->setNavigationBarHidden(true);
    if (pinloom()->isAuthorized()) {
        // The home screen is the signed-in root: no way back to the sign-in screens under it.
        auto *home = new PNPMemberBoardsViewController(pinloom()->authorizedMember());
        home->setHidesBackButton(true);
        navigationController()->pushViewController(home, animated);
        return;
    }
    updateLoginControls();
}

void PNPAuthSelectionController::reachabilityActuallyChanged()
{
    updateLoginControls();
}

void PNPAuthSelectionController::updateLoginControls()
{
    // Exactly one flag is set: the spinner while reachability is unknown, otherwise the buttons
    // when online or the offline notice when not.
    m_activity = !isReachabilityDetermined();
    m_controlsShown = isReachabilityDetermined() && online();
    m_disconnectedShown = isReachabilityDetermined() && !online();
    emit controlsChanged();
}

void PNPAuthSelectionController::scrollViewDidScroll(qreal offset, qreal pageWidth)
{
    const int page = pageForScrollOffset(offset, pageWidth);
    // Listeners hear once per page change, not once for every scroll event.
    if (page == m_currentPage)
        return;
    m_currentPage = page;
    emit currentPageChanged();
}

void PNPAuthSelectionController::showLoginView()
{
    auto *logIn = new PNPLogInViewController;
    logIn->setDelegate(this);
    presentViewController(new PNPModalNavigationController(logIn), PNPPresentationStyle::FullScreen, true);
}

void PNPAuthSelectionController::showSignUpView()
{
    auto *signUp = new PNPSignUpViewController;
    signUp->setDelegate(this);
    presentViewController(new PNPModalNavigationController(signUp), PNPPresentationStyle::FullScreen, true);
}

void PNPAuthSelectionController::didTapLogo(int tapCount)
{
    if (tapCount == PNPSiteSelectorViewController::secretGestureTapCount)
        didTriggerSecretSiteSelector();
}

void PNPAuthSelectionController::didTriggerSecretSiteSelector()
{
    presentViewController(new PNPModalNavigationController(new PNPSiteSelectorViewController),
        PNPPresentationStyle::FullScreen, true);
}

void PNPAuthSelectionController::logInControllerDidLogIn(PNPLogInViewController *)
{
    // The member's boards are not pushed here, only the modal log-in is closed.
    dismissViewControllerAnimated(false);
}

void PNPAuthSelectionController::signUpControllerDidSignUp(PNPSignUpViewController *)
{
    dismissViewControllerAnimated(false);
}
