#pragma once

#include "PNPGoogleLogInViewController.h"
#include "PNPViewController.h"
#include "PNPWeakDelegate.h"

#include <QtQml/qqmlregistration.h>

struct PNPURLLoadResult;
class PNPLogInViewController;

class PNPLogInViewControllerDelegate {
public:
    virtual ~PNPLogInViewControllerDelegate() = default;
    virtual void logInControllerDidLogIn(PNPLogInViewController *controller) = 0;
};

// Log in with user name (or e-mail) and password: the credentials are posted to the API's "/login", the
// token of the answer becomes the authorization, the member is loaded and the token saved; then the
// delegate hears of it. Also leads to the Google sign-in and the forgot-password page.
class PNPLogInViewController : public PNPViewController, public PNPGoogleLogInViewControllerDelegate {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made in C++")
    Q_PROPERTY(QString username READ username WRITE setUsername NOTIFY fieldsChanged)
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY fieldsChanged)
    Q_PROPERTY(QString firstResponder READ firstResponder NOTIFY firstResponderChanged)
    Q_PROPERTY(bool activityIndicatorAnimating READ isActivityIndicatorAnimating NOTIFY activityChanged)
public:
    explicit PNPLogInViewController(QObject *parent = nullptr);

    template <class Delegate> void setDelegate(Delegate *delegate) { m_delegate.set(delegate); }

    QString username() const { return m_username; }
    void setUsername(const QString &username);
    QString password() const { return m_password; }
    void setPassword(const QString &password);
    // The field that has the keyboard: "username", "password", or none.
    QString firstResponder() const { return m_firstResponder; }
    bool isActivityIndicatorAnimating() const { return m_activity; }
    bool isOnScreen() const { return m_onScreen; }

    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    Q_INVOKABLE void usernameReturnPressed();
    Q_INVOKABLE void passwordReturnPressed();
    Q_INVOKABLE void logIn();
    Q_INVOKABLE void logInWithGoogle();
    Q_INVOKABLE void forgotPassword();

    void googleLogInControllerDidLogIn(PNPGoogleLogInViewController *controller) override;
    void googleLogInControllerCanceledLogIn(PNPGoogleLogInViewController *controller) override;

signals:
    void fieldsChanged();
    void firstResponderChanged();
    void activityChanged();

private:
    void setFirstResponder(const QString &field);
    void setActivity(bool animating);
    void logInAnswered(const PNPURLLoadResult &result);
    void memberLoaded();
    void showIncorrectCredentialsAlert();
    void showUnableToLogInAlert();

    PNPWeakDelegate<PNPLogInViewControllerDelegate> m_delegate;
    QString m_username;
    QString m_password;
    QString m_firstResponder;
    bool m_activity = false;
    bool m_onScreen = false;
};
