#pragma once

#include "PNPLogInViewController.h"
#include "PNPSignUpViewController.h"
#include "PNPViewController.h"

#include <QStringList>
#include <QtQml/qqmlregistration.h>

// The tablet's root screen: six intro pictures for the current orientation, and the log-in and sign-up
// forms as sheets. It shows the signed-in member's home screen at once when he is signed in, and after a
// log-in or sign-up (with the prompt for a profile picture after a sign-up).
class PNPAuthSelectionPadViewController : public PNPViewController,
                                          public PNPLogInViewControllerDelegate,
                                          public PNPSignUpViewControllerDelegate {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made in C++")
    Q_PROPERTY(int pageCount READ pageCount CONSTANT)
    Q_PROPERTY(int currentPage READ currentPage NOTIFY currentPageChanged)
    Q_PROPERTY(QStringList introImageNames READ introImageNames NOTIFY introImageNamesChanged)
public:
    static constexpr int introPageCount = 6;

    explicit PNPAuthSelectionPadViewController(QObject *parent = nullptr);

    int pageCount() const { return introPageCount; }
    int currentPage() const { return m_currentPage; }
    // "intro-page%i-ipad-%@.png" for pages 0–5 and "portrait" or "landscape".
    QStringList introImageNames() const;

    void viewWillAppear(bool animated) override;

    Q_INVOKABLE void scrollViewDidScroll(qreal offset, qreal pageWidth);
    // The transitions "log in" and "sign up".
    Q_INVOKABLE void logIn();
    Q_INVOKABLE void signUp();
    Q_INVOKABLE void didTriggerSecretSiteSelector();
    // A tap on the logo, the `tapCount`th in a row: the hidden gesture opens the site selector.
    Q_INVOKABLE void didTapLogo(int tapCount);

    void logInControllerDidLogIn(PNPLogInViewController *controller) override;
    void signUpControllerDidSignUp(PNPSignUpViewController *controller) override;

    // Pushes the home screen ("MemberBoards") for the signed-in member, without animation.
    void showHomeScreen(bool withPicturePrompt);

signals:
    void currentPageChanged();
    void introImageNamesChanged();

private:
    int m_currentPage = 0;
};
