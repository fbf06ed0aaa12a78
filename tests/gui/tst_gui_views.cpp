// What the window draws for the sign-in screens on both layouts: the views follow the controllers (root,
// presented forms, the field with the keyboard, alerts, the failure banner), nothing is cut off, and the
// window has the layout's size.
#include "GuiWindow.h"
#include "PNPAlertQueue.h"
#include "PNPAuthSelectionController.h"
#include "PNPAuthSelectionPadViewController.h"
#include "PNPError.h"
#include "PNPLogInViewController.h"
#include "PNPReasonableNavigationController.h"
#include "PNPStandardScreenContext.h"
#include "PNPWindowPresenter.h"
#include "PinloomShell.h"
#include "ScreenTestEnvironment.h"

#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

// Each test builds its own environment and window. The sign-in steps run in order on one window.
class TestGuiViews : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void signInScreens_data();
    void signInScreens();
    void poppedScreenGoesAfterItsView();
};

void TestGuiViews::initTestCase()
{
    PinloomShell::applyLook();
}

void TestGuiViews::signInScreens_data()
{
    QTest::addColumn<bool>("tablet");
    QTest::newRow("phone") << false;
    QTest::newRow("tablet") << true;
}

void TestGuiViews::signInScreens()
{
    QFETCH(bool, tablet);
    ScreenTestEnvironment::Options options;
    options.idiom = tablet ? PNPDeviceProfile::Idiom::Tablet : PNPDeviceProfile::Idiom::Phone;
    ScreenTestEnvironment environment(options);
    // The tablet layout's root is the pad auth selection controller, and the phone layout's is the
    // plain one.
    PNPViewController *root = tablet ? static_cast<PNPViewController *>(new PNPAuthSelectionPadViewController)
                                     : static_cast<PNPViewController *>(new PNPAuthSelectionController);
    environment.presenter()->setRootNavigationController(new PNPReasonableNavigationController(root));
    GuiWindow gui(environment.screens());
    QQuickWindow *window = gui.window();
    QVERIFY(window);
    // The window takes the preset size of the chosen layout.
    QCOMPARE(window->size(), PNPDeviceProfile::presetWindowSize(options.idiom));
    QTRY_VERIFY(gui.visibleItem(QStringLiteral("logInButton")));
    QCOMPARE(gui.truncatedTexts(), QStringList());

    // The log-in form, with the keyboard in the user-name field.
    QMetaObject::invokeMethod(root, tablet ? "logIn" : "showLoginView");
    auto *logIn = qobject_cast<PNPLogInViewController *>(
        environment.presenter()->topNavigationController()->topViewController());
    QVERIFY(logIn);
    QTRY_VERIFY(gui.visibleItem(QStringLiteral("usernameField")));
    QTRY_VERIFY(gui.visibleItem(QStringLiteral("usernameField"))->hasActiveFocus());
    // Only the phone form must have a close button.
    QVERIFY(gui.visibleItem(QStringLiteral("closeButton")) || tablet);
    QCOMPARE(gui.truncatedTexts(), QStringList());

    // An alert shows its whole message.
    logIn->logIn();
    QTRY_VERIFY(gui.visibleItem(QStringLiteral("alertMessage")));
    QCOMPARE(gui.visibleItem(QStringLiteral("alertMessage"))->property("text").toString(),
        QStringLiteral("The email or password was incorrect."));
    environment.alerts()->answerAlert(0);
    // The first alert must be gone before the second is shown.
    QTRY_VERIFY(!gui.visibleItem(QStringLiteral("alertMessage")));
    environment.alerts()->showAlert(QStringLiteral("Sorry"),
        QStringLiteral(
            "We were unable to login to your account. Pinora might be down for maintenance. Please try again "
            "in a few minutes."));
    QTRY_VERIFY(gui.visibleItem(QStringLiteral("alertMessage")));
    QCOMPARE(gui.truncatedTexts(), QStringList());
    environment.alerts()->answerAlert(0);

    // The failure banner slides in at the top of the screen.
    logIn->showErrorViewAnimated(true);
    QTRY_VERIFY(gui.visibleItem(QStringLiteral("errorView")));
    // The banner comes to rest at the controller's pivot position.
    QTRY_COMPARE(gui.visibleItem(QStringLiteral("errorView"))->y(), logIn->errorViewPivotPosition());
    QCOMPARE(gui.truncatedTexts(), QStringList());

    const QImage picture = gui.grab();
    // The grab is in device pixels, so a pixel ratio of 2 doubles both sides of the window's size.
    QCOMPARE(picture.size(), window->size() * window->devicePixelRatio());
}

void TestGuiViews::poppedScreenGoesAfterItsView()
{
    // The popped screen's view slides out still bound to its controller, which goes with it.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("TypeError")));
    ScreenTestEnvironment environment;
    auto *root = new PNPAuthSelectionController;
    auto *container = new PNPReasonableNavigationController(root);
    environment.presenter()->setRootNavigationController(container);
    GuiWindow gui(environment.screens());
    QTRY_VERIFY(gui.visibleItem(QStringLiteral("logInButton")));
    // The QPointer becomes null once the controller is deleted, which the last check waits for.
    QPointer<PNPViewController> logIn = new PNPLogInViewController;
    container->pushViewController(logIn, false);
    QTRY_VERIFY(gui.visibleItem(QStringLiteral("usernameField")));

    // Order checked below: the controller leaves the stack first, while its view still shows and
    // it still exists; then the view goes; then the controller is deleted.
    container->popViewControllerAnimated(true);
    QTRY_VERIFY(!logIn->navigationController());
    QVERIFY(gui.visibleItem(QStringLiteral("usernameField")));
    QVERIFY(logIn);
    QTRY_VERIFY(!gui.visibleItem(QStringLiteral("usernameField")));
    QTRY_VERIFY(!logIn);
}

QTEST_MAIN(TestGuiViews)
#include "tst_gui_views.moc"
