#pragma once

#include "PNPViewController.h"
#include "PNPWeakDelegate.h"

#include <QtQml/qqmlregistration.h>

struct PNPURLLoadResult;
class PNPSignUpViewController;

class PNPSignUpViewControllerDelegate {
public:
    virtual ~PNPSignUpViewControllerDelegate() = default;
    virtual void signUpControllerDidSignUp(PNPSignUpViewController *controller) = 0;
};

// A new account: name, e-mail and password are checked here, posted to the site's sign-up page, and the
// grant page that answers is approved on the member's behalf; the token of the approval's final address
// becomes the authorization, the member is loaded and the token saved; then the delegate hears of it.
class PNPSignUpViewController : public PNPViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made in C++")
    Q_PROPERTY(QString fullName READ fullName WRITE setFullName NOTIFY fieldsChanged)
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY fieldsChanged)
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY fieldsChanged)
    Q_PROPERTY(QString firstResponder READ firstResponder NOTIFY firstResponderChanged)
    Q_PROPERTY(bool activityIndicatorAnimating READ isActivityIndicatorAnimating NOTIFY activityChanged)
public:
    explicit PNPSignUpViewController(QObject *parent = nullptr);

    template <class Delegate> void setDelegate(Delegate *delegate) { m_delegate.set(delegate); }

    QString fullName() const { return m_fullName; }
    void setFullName(const QString &name);
    QString email() const { return m_email; }
    void setEmail(const QString &email);
    QString password() const { return m_password; }
    void setPassword(const QString &password);
    // The field that has the keyboard: "name", "email", "password", or none.
    QString firstResponder() const { return m_firstResponder; }
    bool isActivityIndicatorAnimating() const { return m_activity; }
    bool isOnScreen() const { return m_onScreen; }

    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    Q_INVOKABLE void nameReturnPressed();
    Q_INVOKABLE void emailReturnPressed();
    Q_INVOKABLE void passwordReturnPressed();
    Q_INVOKABLE void signUp();
    Q_INVOKABLE void showTermsOfService();

signals:
    void fieldsChanged();
    void firstResponderChanged();
    void activityChanged();

private:
    void setFirstResponder(const QString &field);
    void setActivity(bool animating);
    // An alert with an empty title and "OK", after which `field` takes the keyboard.
    void refuse(const QString &message, const QString &field);
    void signUpAnswered(const PNPURLLoadResult &result);
    void approvalAnswered(const PNPURLLoadResult &result);
    void failAsynchronously();

    PNPWeakDelegate<PNPSignUpViewControllerDelegate> m_delegate;
    QString m_fullName;
    QString m_email;
    QString m_password;
    QString m_firstResponder;
    bool m_activity = false;
    bool m_onScreen = false;
};
