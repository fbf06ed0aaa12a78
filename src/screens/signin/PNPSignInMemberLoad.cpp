/*
 * Carries out the last sign-in step used by the log-in and sign-up screens. The authorization is
 * set before the member request, so that request goes out authorized. Both the success callback
 * and the error callback check a QPointer to the screen before they touch it.
 */
#include "PNPSignInMemberLoad.h"

#include "PNPMember.h"
#include "PNPScreenContext.h"
#include "PNPScreensLogging.h"
#include "PNPURLLoader.h"
#include "PNPViewController.h"
#include "PNPinloom.h"

#include <QPointer>

namespace PNPSignInMemberLoad {

void adoptToken(const QString &token, PNPViewController *screen, std::function<void()> loaded,
    std::function<void()> failed)
{
    PNPinloom *pinloom = screen->pinloom();
    const PNPAuthorization authorization = PNPAuthorization::authorizationFromToken(token);
    pinloom->setAuthorization(authorization);
    screen->setAuthorization(authorization);
    // The guard is captured instead of the raw pointer, because the requestor may be deleted
    // before the answer arrives.
    QPointer<PNPViewController> guard(screen);
    pinloom->getAuthorizedMemberWithRequestor(
        screen,
        [guard, pinloom, loaded, failed](PNPMember *member) {
            if (!guard)
                return;
            if (!member) {
                failed();
                return;
            }
            PNPScreenContext::shared().cookies->deleteAllCookies();
            pinloom->setAuthorizedMember(member);
            pinloom->setAuthorizationMemberIdentifier(member->identifier());
            pinloom->saveAuthorizationToKeychain();
            loaded();
        },
        [guard, failed](PNPRequest *, const PNPError &error) {
            // The warning is logged even when the screen is gone; only the callback is skipped.
            qCWarning(
                lcScreens, "Couldn't load the signed-in member: %s", qUtf8Printable(error.description()));
            if (guard)
                failed();
        });
}

} // namespace PNPSignInMemberLoad
