/*
 * Implements the screen base: the constructor captures the service and its authorization, and
 * online() compares that captured token with the service's current one. The appearance events
 * drive reachability. viewWillAppear refreshes it and subscribes to network changes;
 * viewWillDisappear unsubscribes, cancels the screen's GET requests and clears visibility. Request
 * failures go through handleError, which picks a timed banner or an alert by device, and a revoked
 * token leads to a log-out. The banner's one pending timer id lives in m_errorViewTimer, and the
 * destructor cancels it.
 */
#include "PNPViewController.h"

#include "PNPAlertPresenter.h"
#include "PNPAnalytics.h"
#include "PNPDeviceProfile.h"
#include "PNPError.h"
#include "PNPNavigationController.h"
#include "PNPNetworkStatus.h"
#include "PNPPresentation.h"
#include "PNPRequest.h"
#include "PNPScreenClock.h"
#include "PNPScreenContext.h"
#include "PNPScreenPresenter.h"
#include "PNPScreensLogging.h"
#include "PNPinloom.h"

#include <QFile>

PNPViewController::PNPViewController(QObject *parent)
    : QObject(parent)
    , m_pinloom(PNPinloom::sharedPinloom())
{
    // Without a service instance the authorization stays empty and online() returns false.
    if (m_pinloom)
        m_authorization = m_pinloom->authorization();
}

PNPViewController::~PNPViewController()
{
    // The scheduled callback calls timerFired() on this screen, so a pending timer is cancelled
    // before the object goes away.
    if (m_errorViewTimer)
        PNPScreenContext::shared().clock->cancel(m_errorViewTimer);
}

void PNPViewController::setAuthorization(const std::optional<PNPAuthorization> &authorization)
{
    m_authorization = authorization;
    // Emitted even when reachability is unchanged, because online() also depends on the captured
    // token.
    emit onlineChanged();
}

void PNPViewController::setTitle(const QString &title)
{
    if (title == m_title)
        return;
    m_title = title;
    emit titleChanged();
}

void PNPViewController::setHidesBackButton(bool hides)
{
    if (hides == m_hidesBackButton)
        return;
    m_hidesBackButton = hides;
    emit hidesBackButtonChanged();
}

bool PNPViewController::online() const
{
    // m_online is set only by reachabilityChanged(), so a screen stays offline until reachability
    // is determined and found reachable.
    if (!m_online || !m_pinloom)
        return false;
    // The authorization is replaced as a whole on every sign-in, and a new sign-in brings a new token:
    // the token tells whether the captured authorization is still the current one.
    if (!m_pinloom->isAuthorized())
        return true;
    const std::optional<PNPAuthorization> &current = m_pinloom->authorization();
    // Example: the screen captured token A, then a log-out and a new sign-in bring token B, so the
    // screen reports offline even while the service is reachable.
    return m_authorization && current->token == m_authorization->token;
}

void PNPViewController::setVisible(bool visible)
{
    if (visible == m_visible)
        return;
    m_visible = visible;
    emit visibleChanged();
}

// ---- Appearance events ----

void PNPViewController::loadViewIfNeeded()
{
    // Guards viewDidLoad() so that it runs at most once per screen.
    if (m_viewLoaded)
        return;
    m_viewLoaded = true;
    viewDidLoad();
}

void PNPViewController::viewDidLoad()
{
    // Reachability is read at load with notices suppressed, so reachabilityActuallyChanged() is
    // not called for the first value; the banner then starts hidden.
    m_changeNoticesSuppressed = true;
    reachabilityChanged();
    m_changeNoticesSuppressed = false;
    m_errorViewShown = false;
}

void PNPViewController::viewWillAppear(bool)
{
    reachabilityChanged();
    // Connecting only when no handle is held keeps repeated appear events from adding duplicate
    // connections.
    if (!m_reachabilityConnection) {
        m_reachabilityConnection = connect(PNPScreenContext::shared().network, &PNPNetworkStatus::changed,
            this, &PNPViewController::reachabilityChanged);
    }
}

void PNPViewController::viewDidAppear(bool)
{
    setVisible(true);
    // metaObject() gives the most derived class, so each subclass reports its own name.
    PNPAnalytics::sendView(QString::fromLatin1(metaObject()->className()));
}

void PNPViewController::viewWillDisappear(bool)
{
    // Only GET requests are cancelled; writes the screen started keep running after it leaves.
    if (m_pinloom)
        m_pinloom->cancelOutstandingRequestsForRequestor(this, PNPRequestMethod::Get);
    disconnect(m_reachabilityConnection);
    // The handle is cleared so that the next viewWillAppear connects again.
    m_reachabilityConnection = {};
    setVisible(false);
}

void PNPViewController::viewDidDisappear(bool) { }

// ---- Reachability ----

void PNPViewController::reachabilityChanged()
{
    // online() is sampled before and after, rather than m_online, because it also includes the
    // token check.
    const bool wasOnline = online();
    const PNPNetworkStatus *network = PNPScreenContext::shared().network;
    m_reachabilityDetermined = network->isDetermined();
    m_online = m_reachabilityDetermined && network->isReachable();
    emit onlineChanged();
    if (online() != wasOnline && !m_changeNoticesSuppressed)
        reachabilityActuallyChanged();
}

// ---- Failures ----

PNPErrorBlock PNPViewController::handleErrorBlock()
{
    // The QPointer makes the callback do nothing when the screen was destroyed before the request
    // finished.
    return [screen = QPointer(this)](PNPRequest *request, const PNPError &error) {
        if (screen)
            screen->handleError(error, request);
    };
}

void PNPViewController::handleError(const PNPError &error, PNPRequest *request)
{
    // RemoveUserInfo drops any user name and password in the URL from the log line.
    qCWarning(lcScreens, "Request failed (%s %s): %s",
        request ? qUtf8Printable(request->HTTPMethod()) : "(none)",
        request ? qUtf8Printable(request->url().toString(QUrl::RemoveUserInfo)) : "(none)",
        qUtf8Printable(error.description()));
    if (PNPScreenContext::shared().device->isTablet())
        handleErrorPad(error, request);
    else
        handleErrorPhone(error, request);
}

bool PNPViewController::isRevokedToken(const PNPError &error, const PNPRequest *request)
{
    // The body must match exactly, trailing newline included; any other unexpected response is
    // handled as an ordinary failure.
    return request && error.isUnexpectedResponse()
        && request->response().bodyAsString() == QLatin1String("invalid token\n");
}

void PNPViewController::handleErrorPhone(const PNPError &error, PNPRequest *request)
{
    if (isRevokedToken(error, request))
        signOutAfterRevokedToken(true);
    else
        showErrorViewAnimated(true);
}

void PNPViewController::handleErrorPad(const PNPError &error, PNPRequest *request)
{
    if (isRevokedToken(error, request)) {
        signOutAfterRevokedToken(false);
        return;
    }
    // A failure with no request object counts as a read, so it gets the refresh alert.
    const bool write = request && request->methodNumber() != int(PNPRequestMethod::Get);
    if (write) {
        PNPScreenContext::shared().alerts->showAlert(PNPAlert { QStringLiteral("Whoops!"),
            QStringLiteral("Something went wrong with that last request. It's possible that recent changes "
                           "were not saved."),
            { QStringLiteral(":-(") }, {} });
    } else {
        PNPScreenContext::shared().alerts->showAlert(QStringLiteral("Whoops!"),
            QStringLiteral("Pinora failed to refresh. Please check your internet connection and try again in "
                           "a moment."));
    }
}

void PNPViewController::signOutAfterRevokedToken(bool animated)
{
    // The screen itself may be gone once the log-out is done (the store is emptied, screens are popped).
    PNPScreenPresenter *presenter = PNPScreenContext::shared().presenter;
    // Only the presenter and the flag are captured, so the completion never touches this screen.
    m_pinloom->logoutWithCompletion([presenter, animated] { presenter->returnToRootScreen(animated); });
}

// ---- Failure banner ----

void PNPViewController::showErrorViewAnimated(bool animated)
{
    // A failure while the timer is pending neither restarts nor extends it: the banner hides
    // errorViewDurationMs (2000) after the first failure.
    if (m_errorViewTimer)
        return;
    m_errorViewAnimated = animated;
    setErrorViewVisible(true);
    m_errorViewTimer
        = PNPScreenContext::shared().clock->scheduleOnce(errorViewDurationMs, this, [this] { timerFired(); });
}

void PNPViewController::hideErrorViewAnimated(bool animated)
{
    m_errorViewAnimated = animated;
    setErrorViewVisible(false);
}

void PNPViewController::setErrorViewVisible(bool visible)
{
    m_errorViewShown = visible;
    emit errorViewChanged();
}

void PNPViewController::timerFired()
{
    // Zeroed first so that hasErrorViewTimer() is false, a later failure can show the banner
    // again, and the destructor does not cancel a spent timer.
    m_errorViewTimer = 0;
    hideErrorViewAnimated(true);
}

qreal PNPViewController::errorViewPivotPosition() const
{
    // Example: a view whose top sits at -20 in the window gets a pivot of 20, the window's edge
    // within the view; a top at 0 or lower down gives 0.
    return m_viewTopInWindow < 0 ? -m_viewTopInWindow : 0;
}

void PNPViewController::setViewTopInWindow(qreal top)
{
    // Adding 1 to both sides lets qFuzzyCompare handle a value of 0, which it cannot compare
    // directly.
    if (qFuzzyCompare(top + 1, m_viewTopInWindow + 1))
        return;
    m_viewTopInWindow = top;
    emit errorViewPivotPositionChanged();
}

// ---- Navigation ----

void PNPViewController::setNavigationController(PNPNavigationController *container)
{
    if (container == m_navigationController)
        return;
    m_navigationController = container;
    emit navigationControllerChanged();
}

void PNPViewController::presentViewController(PNPNavigationController *container, PNPPresentationStyle style,
    bool animated, std::function<void()> completion)
{
    PNPScreenContext::shared().presenter->presentNavigationController(
        container, m_navigationController, style, animated, std::move(completion));
}

void PNPViewController::dismissViewControllerAnimated(bool animated, std::function<void()> completion)
{
    PNPScreenPresenter *presenter = PNPScreenContext::shared().presenter;
    PNPNavigationController *target = presenter->presentedNavigationController(m_navigationController);
    // When this container presented nothing, the container itself is dismissed if it is presented;
    // otherwise the completion still runs, at once.
    if (!target && m_navigationController && m_navigationController->presentation())
        target = m_navigationController;
    if (target)
        presenter->dismissNavigationController(target, animated, std::move(completion));
    else if (completion)
        completion();
}

void PNPViewController::addChildViewController(PNPViewController *child)
{
    child->setParent(this);
    child->setNavigationController(m_navigationController);
    // The child follows later container changes too; the child is the connection's context, so the
    // connection ends when the child is destroyed.
    connect(this, &PNPViewController::navigationControllerChanged, child,
        [this, child] { child->setNavigationController(m_navigationController); });
}

// ---- Alerts and views ----

void PNPViewController::showAlert(const QString &title, const QString &message)
{
    PNPScreenContext::shared().alerts->showAlert(title, message);
}

QString PNPViewController::viewName() const
{
    return QString::fromLatin1(metaObject()->className());
}

QUrl PNPViewController::viewUrl() const
{
    const QString path = QStringLiteral(":/Pinloom/%1.qml").arg(viewName());
    // An empty URL when no resource named after viewName() exists; otherwise the qrc form of the
    // same path, e.g. qrc:/Pinloom/X.qml for ":/Pinloom/X.qml".
    return QFile::exists(path) ? QUrl(QStringLiteral("qrc") + path) : QUrl();
}
