#pragma once

#include "PNPLogInViewController.h"
#include "PNPSignUpViewController.h"
#include "PNPViewController.h"

#include <QtQml/qqmlregistration.h>

// The phone's root screen: six intro pages and the two entry buttons (log in, sign up). Each time it is
// about to appear it shows the signed-in member's boards at once, or else its controls: a spinner while the
// network state is not known, the buttons when online, the offline notice when not.
class PNPAuthSelectionController : public PNPViewController,
                                   public PNPLogInViewControllerDelegate,
                                   public PNPSignUpViewControllerDelegate {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made in C++")
    Q_PROPERTY(int pageCount READ pageCount CONSTANT)
    Q_PROPERTY(int currentPage READ currentPage NOTIFY currentPageChanged)
    Q_PROPERTY(bool controlsShown READ controlsShown NOTIFY controlsChanged)
    Q_PROPERTY(bool disconnectedShown READ disconnectedShown NOTIFY controlsChanged)
    Q_PROPERTY(bool activityIndicatorAnimating READ isActivityIndicatorAnimating NOTIFY controlsChanged)
public:
    static constexpr int introPageCount = 6;

    // The page nearest to a horizontal scroll offset (offset / page width, rounded), within the pages.
    static int pageForScrollOffset(qreal offset, qreal pageWidth);

    explicit PNPAuthSelectionController(QObject *parent = nullptr);

    int pageCount() const { return introPageCount; }
    int currentPage() const { return m_currentPage; }
    bool controlsShown() const { return m_controlsShown; }
    bool disconnectedShown() const { return m_disconnectedShown; }
    bool isActivityIndicatorAnimating() const { return m_activity; }

    void viewWillAppear(bool animated) override;
    void reachabilityActuallyChanged() override;

    Q_INVOKABLE void scrollViewDidScroll(qreal offset, qreal pageWidth);
    Q_INVOKABLE void showLoginView();
    Q_INVOKABLE void showSignUpView();
    Q_INVOKABLE void didTriggerSecretSiteSelector();
    // A tap on the logo, the `tapCount`th in a row: the hidden gesture opens the site selector.
    Q_INVOKABLE void didTapLogo(int tapCount);

    void logInControllerDidLogIn(PNPLogInViewController *controller) override;
    void signUpControllerDidSignUp(PNPSignUpViewController *controller) override;

signals:
    void currentPageChanged();
    void controlsChanged();

private:
    void updateLoginControls();

    int m_currentPage = 0;
    bool m_controlsShown = false;
    bool m_disconnectedShown = false;
    bool m_activity = false;
};
