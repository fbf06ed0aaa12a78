#include "PinloomShell.h"

#include "PNPAlertQueue.h"
#include "PNPAppEvents.h"
#include "PNPAuthSelectionController.h"
#include "PNPAuthSelectionPadViewController.h"
#include "PNPKeyboardTracker.h"
#include "PNPReachability.h"
#include "PNPReasonableNavigationController.h"
#include "PNPStandardScreenContext.h"
#include "PNPURLLoader.h"
#include "PNPWindowPresenter.h"
#include "PNPinloom.h"
#include "PinloomAppDelegate.h"

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlExtensionPlugin>
#include <QQuickWindow>
#include <QThreadPool>

Q_IMPORT_QML_PLUGIN(PinloomPlugin)
Q_IMPORT_QML_PLUGIN(Pinloom_ScreensPlugin)

PinloomShell::PinloomShell(PinloomAppDelegate *delegate, PNPDeviceProfile::Idiom idiom, QObject *parent)
    : QObject(parent)
    , m_engine(std::make_unique<QQmlApplicationEngine>())
    , m_screens(std::make_unique<PNPStandardScreenContext>(idiom))
{
    preloadViews(idiom);
    m_cookies = std::make_unique<PinloomWebCookieStore>(m_screens->urlLoader());
    PNPScreenContext &context = m_screens->context();
    context.cookies = m_cookies.get();
    context.userDefaults = delegate->userDefaults();
    context.keyboard->followInputMethod();
    context.appEvents->followApplicationState();
    m_screens->makeCurrent();
}

PinloomShell::~PinloomShell()
{
    m_preloads.clear();
    m_engine.reset();
    m_screens.reset();
}

void PinloomShell::applyLook()
{
    // Named in the environment rather than through QQuickStyle, so that the program does not link the
    // controls' libraries: they load with the first view that imports them, on the QML loader thread.
    qputenv("QT_QUICK_CONTROLS_STYLE", "Basic");
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(15);
    QGuiApplication::setFont(font);
    // Reading the system's fonts takes a while: a pool thread does it while the launch goes on, so that
    // the first text laid out finds them read.
    QThreadPool::globalInstance()->start([] { QFontDatabase::families(); });
}

void PinloomShell::presentRootScreen(PNPinloom *pinloom)
{
    m_screens->context().appEvents->followPushNotifications(pinloom);
    PNPViewController *root = m_screens->device()->isTablet()
        ? static_cast<PNPViewController *>(new PNPAuthSelectionPadViewController)
        : static_cast<PNPViewController *>(new PNPAuthSelectionController);
    m_screens->windowPresenter()->setRootNavigationController(new PNPReasonableNavigationController(root));

    loadWindow(*m_engine, m_screens.get());
    // Following the system's network state waits until the first screen is drawn.
    if (QQuickWindow *shown = window()) {
        connect(shown, &QQuickWindow::frameSwapped, PNPReachability::instance(),
            &PNPReachability::followSystem,
            Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
        connect(
            shown, &QQuickWindow::frameSwapped, this, [this] { m_preloads.clear(); },
            Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
    } else {
        PNPReachability::instance()->followSystem();
        m_preloads.clear();
    }
}

void PinloomShell::preloadViews(PNPDeviceProfile::Idiom idiom)
{
    // The window (with the views it holds) and the root screen's view are compiled on the engine's loader
    // thread while the launch opens the store and reads the keychain; the window then takes them from the
    // engine's cache.
    m_engine->addImportPath(QStringLiteral("qrc:/"));
    const QString rootView = idiom == PNPDeviceProfile::Idiom::Tablet
        ? QStringLiteral("PNPAuthSelectionPadViewController")
        : QStringLiteral("PNPAuthSelectionController");
    for (const QString &view : { QStringLiteral("Main"), rootView })
        m_preloads.push_back(std::make_unique<QQmlComponent>(m_engine.get(),
            QUrl(QStringLiteral("qrc:/Pinloom/%1.qml").arg(view)), QQmlComponent::Asynchronous));
}

void PinloomShell::loadWindow(QQmlApplicationEngine &engine, PNPStandardScreenContext *screens)
{
    // The modules' qmldir files are in the resources, each under its URI's path.
    engine.addImportPath(QStringLiteral("qrc:/"));
    engine.setInitialProperties(
        { { QStringLiteral("presenter"), QVariant::fromValue(screens->windowPresenter()) },
            { QStringLiteral("alerts"), QVariant::fromValue(screens->alertQueue()) },
            { QStringLiteral("device"), QVariant::fromValue(screens->device()) } });
    engine.load(QUrl(QStringLiteral("qrc:/Pinloom/Main.qml")));
}

QQuickWindow *PinloomShell::window() const
{
    if (!m_engine || m_engine->rootObjects().isEmpty())
        return nullptr;
    return qobject_cast<QQuickWindow *>(m_engine->rootObjects().constFirst());
}
