/*
 * Runs the tablet's sign-in root. The intro picture names follow the device orientation and are
 * re-announced on every window size change, and scrolling maps to a page with the phone screen's
 * rounding rule. Log-in, sign-up and the site selector open as form sheets in tap-to-dismiss
 * navigation controllers. Whether the member is already authorized on appearance or has just
 * logged in or signed up, showHomeScreen pushes the boards screen, and only a sign-up asks for the
 * picture prompt.
 */
#include "PNPAuthSelectionPadViewController.h"

#include "PNPAuthSelectionController.h"
#include "PNPCrashReporter.h"
#include "PNPDeviceProfile.h"
#include "PNPMediaPicker.h"
#include "PNPMember.h"
#include "PNPMemberBoardsPadViewController.h"
#include "PNPNavigationController.h"
#include "PNPScreenContext.h"
#include "PNPSiteSelectorPadViewController.h"
#include "PNPTapToDismissNavigationController.h"
#include "PNPinloom.h"

PNPAuthSelectionPadViewController::PNPAuthSelectionPadViewController(QObject *parent)
    : PNPViewController(parent)
{
    setTitle(QStringLiteral("Pinora"));
    // A size change can flip the orientation, so the name list is announced as changed each time
    // and QML reads it again.
    connect(PNPScreenContext::shared().device, &PNPDeviceProfile::windowSizeChanged, this,
        &PNPAuthSelectionPadViewController::introImageNamesChanged);
}

QStringList PNPAuthSelectionPadViewController::introImageNames() const
{
    const QString orientation = PNPScreenContext::shared().device->orientationName();
    QStringList names;
    // Example: page 2 in landscape gives "intro-page2-ipad-landscape.png".
    for (int page = 0; page < introPageCount; ++page)
        names.append(QStringLiteral("intro-page%1-ipad-%2.png").arg(page).arg(orientation));
    return names;
}

void PNPAuthSelectionPadViewController::viewWillAppear(bool animated)
{
    PNPViewController::viewWillAppear(animated);
    PNPCrashReporter::setUserName(QStringLiteral("not logged in"));
    navigationController()->setNavigationBarHidden(true);
    // Unlike the phone screen, no reachability controls are kept here; an authorized member is
    // sent straight to the home screen.
    if (pinloom()->isAuthorized())
        showHomeScreen(false);
}

void PNPAuthSelectionPadViewController::scrollViewDidScroll(qreal offset, qreal pageWidth)
{
    // The phone screen's mapping is reused, so both screens round and clamp offsets the same way.
    const int page = PNPAuthSelectionController::pageForScrollOffset(offset, pageWidth);
    if (page == m_currentPage)
        return;
    m_currentPage = page;
    emit currentPageChanged();
}

void PNPAuthSelectionPadViewController::logIn()
{
    auto *logIn = new PNPLogInViewController;
    logIn->setDelegate(this);
    presentViewController(
        new PNPTapToDismissNavigationController(logIn), PNPPresentationStyle::FormSheet, true);
}

void PNPAuthSelectionPadViewController::signUp()
{
    auto *signUp = new PNPSignUpViewController;
    signUp->setDelegate(this);
    presentViewController(
        new PNPTapToDismissNavigationController(signUp), PNPPresentationStyle::FormSheet, true);
}

void PNPAuthSelectionPadViewController::didTapLogo(int tapCount)
{
    if (tapCount == PNPSiteSelectorViewController::secretGestureTapCount)
        didTriggerSecretSiteSelector();
}

void PNPAuthSelectionPadViewController::didTriggerSecretSiteSelector()
{
    presentViewController(new PNPTapToDismissNavigationController(new PNPSiteSelectorPadViewController),
        PNPPresentationStyle::FormSheet, true);
}

void PNPAuthSelectionPadViewController::logInControllerDidLogIn(PNPLogInViewController *)
{
    // A log-in closes the sheet at once and pushes home without the picture prompt.
    dismissViewControllerAnimated(false);
    showHomeScreen(false);
}

void PNPAuthSelectionPadViewController::signUpControllerDidSignUp(PNPSignUpViewController *)
{
    // A sign-up closes the sheet with animation and lets the home screen ask for a profile
    // picture.
    dismissViewControllerAnimated(true);
    showHomeScreen(true);
}

void PNPAuthSelectionPadViewController::showHomeScreen(bool withPicturePrompt)
{
    PNPMember *member = pinloom()->authorizedMember();
    auto *home = new PNPMemberBoardsPadViewController;
    home->setMember(member);
    // The home screen is the signed-in root: no way back to the sign-in screens under it.
    home->setHidesBackButton(true);
    navigationController()->pushViewController(home, false);
    // The prompt needs all of these: a sign-up, a member, no avatar yet, a media picker and a
    // camera. If any one is missing, the prompt is skipped.
    if (withPicturePrompt && member && !member->hasAvatar() && PNPScreenContext::shared().mediaPicker
        && PNPScreenContext::shared().mediaPicker->hasCamera())
        home->showAvatarSelection();
}
