#pragma once

#include "PNPAuthorization.h"
#include "PNPScreenPresenter.h"
#include "PNPServiceCallbacks.h"

#include <QObject>
#include <QPointer>
#include <QSizeF>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

Q_MOC_INCLUDE("PNPNavigationController.h")

class PNPError;
class PNPNavigationController;
class PNPRequest;
class PNPinloom;

// The base of every screen. It knows the service context and the authorization that was current when the
// screen was made, follows whether the service can be reached while the screen shows, cancels the
// screen's outstanding reads when it leaves, and reports request failures: a banner at the visible top of
// the screen for two seconds on the phone, a "Whoops!" alert on the tablet, and a sign-out when the
// service says the token was revoked.
//
// The containers (through the screen presenter) call the appearance events; subclasses that override one
// call the base first. The screen's view is the QML file named after viewName(); screens of one layout
// have classes of their own, so their views never share a name.
class PNPViewController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made in C++")
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)
    Q_PROPERTY(bool hidesBackButton READ hidesBackButton NOTIFY hidesBackButtonChanged)
    Q_PROPERTY(bool online READ online NOTIFY onlineChanged)
    Q_PROPERTY(bool offline READ offline NOTIFY onlineChanged)
    Q_PROPERTY(bool visible READ isVisible NOTIFY visibleChanged)
    Q_PROPERTY(QUrl viewUrl READ viewUrl CONSTANT)
    Q_PROPERTY(bool errorViewShown READ isErrorViewShown NOTIFY errorViewChanged)
    Q_PROPERTY(bool errorViewAnimated READ isErrorViewAnimated NOTIFY errorViewChanged)
    Q_PROPERTY(qreal errorViewPivotPosition READ errorViewPivotPosition NOTIFY errorViewPivotPositionChanged)
    Q_PROPERTY(qreal viewTopInWindow READ viewTopInWindow WRITE setViewTopInWindow NOTIFY
            errorViewPivotPositionChanged)
    Q_PROPERTY(PNPNavigationController *navigationController READ navigationController NOTIFY
            navigationControllerChanged)
public:
    // How long the failure banner shows, and its slide.
    static constexpr int errorViewDurationMs = 2000;
    static constexpr int errorViewAnimationMs = 250;
    // How far past the top a pull must reach, when it ends, to refresh a list that offers pull-to-refresh.
    static constexpr qreal pullToRefreshDistance = 64;

    explicit PNPViewController(QObject *parent = nullptr);
    ~PNPViewController() override;

    PNPinloom *pinloom() const { return m_pinloom; }
    const std::optional<PNPAuthorization> &authorization() const { return m_authorization; }
    void setAuthorization(const std::optional<PNPAuthorization> &authorization);

    QString title() const { return m_title; }
    void setTitle(const QString &title);
    // The container's bar offers no way back from this screen (a signed-in home pushed over the sign-in
    // screens).
    bool hidesBackButton() const { return m_hidesBackButton; }
    void setHidesBackButton(bool hides);

    // Reachable, and the screen belongs to the current sign-in: a screen made before a sign-out and a new
    // sign-in counts as offline. While no one is signed in, reachability alone decides, so that the
    // sign-in screens a member returns to after a log-out offer their buttons.
    bool online() const;
    bool offline() const { return !online(); }
    bool isReachabilityDetermined() const { return m_reachabilityDetermined; }
    bool isVisible() const { return m_visible; }

    // ---- Appearance events ----
    bool isViewLoaded() const { return m_viewLoaded; }
    void loadViewIfNeeded();
    virtual void viewDidLoad();
    virtual void viewWillAppear(bool animated);
    virtual void viewDidAppear(bool animated);
    virtual void viewWillDisappear(bool animated);
    virtual void viewDidDisappear(bool animated);

    // ---- Reachability ----
    void reachabilityChanged();
    // Called when `online` changed while change notices are not suppressed; nothing in the base.
    virtual void reachabilityActuallyChanged() { }
    // Escape was pressed while this screen is on top, or something it presented is: whether it closed
    // something of its own (nothing by default).
    virtual bool didPressEscape() { return false; }

    // ---- Failures ----
    // The standard error callback: handleError() of this screen, as long as the screen exists.
    PNPErrorBlock handleErrorBlock();
    virtual void handleError(const PNPError &error, PNPRequest *request);
    void handleErrorPhone(const PNPError &error, PNPRequest *request);
    void handleErrorPad(const PNPError &error, PNPRequest *request);
    // The service's answer that the token was revoked: an unexpected (not JSON) response whose body is
    // exactly "invalid token\n".
    static bool isRevokedToken(const PNPError &error, const PNPRequest *request);

    // ---- Failure banner ----
    bool isErrorViewShown() const { return m_errorViewShown; }
    bool isErrorViewAnimated() const { return m_errorViewAnimated; }
    void showErrorViewAnimated(bool animated);
    void hideErrorViewAnimated(bool animated);
    void setErrorViewVisible(bool visible);
    void timerFired();
    bool hasErrorViewTimer() const { return m_errorViewTimer != 0; }
    // Where the banner's top goes: 0, or the window's top edge within the view when the view extends above
    // it.
    qreal errorViewPivotPosition() const;
    qreal viewTopInWindow() const { return m_viewTopInWindow; }
    void setViewTopInWindow(qreal top);

    // ---- Navigation ----
    PNPNavigationController *navigationController() const { return m_navigationController; }
    // Presents `container` (taken over) over this screen's container.
    void presentViewController(PNPNavigationController *container, PNPPresentationStyle style, bool animated,
        std::function<void()> completion = {});
    // Dismisses what this screen's container presented; when it presented nothing, the container itself
    // if it is presented.
    void dismissViewControllerAnimated(bool animated, std::function<void()> completion = {});
    // Takes over `child`, a screen shown inside this one's view (a tab's content): it shares this screen's
    // container, so that what it presents goes over it. The screen forwards its appearance events itself.
    void addChildViewController(PNPViewController *child);

    // ---- Alerts ----
    void showAlert(const QString &title, const QString &message);

    // The size the screen asks for as a popover's content; empty: the presenter's default.
    virtual QSizeF preferredContentSize() const { return {}; }

    // The base name of the screen's view (the class name unless a subclass shares another screen's view).
    virtual QString viewName() const;
    QUrl viewUrl() const;

signals:
    void titleChanged();
    void hidesBackButtonChanged();
    void onlineChanged();
    void visibleChanged();
    void errorViewChanged();
    void errorViewPivotPositionChanged();
    void navigationControllerChanged();

private:
    friend class PNPNavigationController;
    friend class PNPWindowPresenter;

    void setNavigationController(PNPNavigationController *container);
    void setVisible(bool visible);
    void signOutAfterRevokedToken(bool animated);

    PNPinloom *m_pinloom = nullptr;
    std::optional<PNPAuthorization> m_authorization;
    QString m_title;
    bool m_hidesBackButton = false;
    bool m_online = false;
    bool m_reachabilityDetermined = false;
    bool m_changeNoticesSuppressed = false;
    bool m_visible = false;
    bool m_viewLoaded = false;
    QMetaObject::Connection m_reachabilityConnection;
    bool m_errorViewShown = false;
    bool m_errorViewAnimated = false;
    int m_errorViewTimer = 0;
    qreal m_viewTopInWindow = 0;
    PNPNavigationController *m_navigationController = nullptr;
};
