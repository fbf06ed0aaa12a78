/*
 * Starts the app: it reads the command line, builds the launch environment (data folder, keychain
 * identifier, target site) for the app delegate, and gives the delegate a presenter that shows its
 * root screen in the shell. Without --tour it runs the event loop until the app quits. With --tour
 * it adds the sign-in and screen steps, runs them, and exits with the tour's result. A tour
 * without --layout runs this program once per layout instead. A tour keeps its data in a temporary
 * folder and uses its own settings file and a ".tour" keychain item.
 */
#include "PNPBundle.h"
#include "PNPDeviceProfile.h"
#include "PNPKeychainItemWrapper.h"
#include "PNPSiteTable.h"
#include "PNPinloom.h"
#include "PinloomAppDelegate.h"
#include "PinloomShell.h"
#include "PinloomTour.h"

#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <unistd.h>

namespace {
// The tour signs in with this demo account of the local service unless told otherwise.
const QString tourAccount = QStringLiteral("alice:alice-demo-1");

// Runs the tour once per layout, each in a process of its own.
int runTourForBothLayouts(const QStringList &arguments)
{
    // A failure in either layout makes the result 1, but both layouts still run.
    int status = 0;
    for (const QString &layout : { QStringLiteral("phone"), QStringLiteral("tablet") }) {
        // The child gets the same arguments without the program name, plus --layout, so it tours a
        // single layout and does not start more children; a crash or failed start returns a
        // nonzero value and counts as a failure.
        const int result = QProcess::execute(QCoreApplication::applicationFilePath(),
            arguments.mid(1) + QStringList { QStringLiteral("--layout"), layout });
        if (result != 0)
            status = 1;
    }
    return status;
}
} // namespace

int main(int argc, char *argv[])
{
    // The web engine's sandbox cannot run as root (containers, CI); it stays on for everyone else.
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // What web pages need of the windows, set before the application exists: the web engine itself loads
    // with the first page, off the launch.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // Vulkan stays if it was already chosen; any other graphics API becomes OpenGL.
    if (QQuickWindow::graphicsApi() != QSGRendererInterface::Vulkan)
        QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QGuiApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Pinora"));
    QCoreApplication::setApplicationName(QStringLiteral("Pinloom"));
    QCoreApplication::setApplicationVersion(PNPBundle::version());

    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption site(QStringLiteral("site"),
        QStringLiteral("Site for this run: 0 production, 1 staging, 2 custom."), QStringLiteral("number"));
    const QCommandLineOption siteUrl(
        QStringLiteral("site-url"), QStringLiteral("Address of the custom site."), QStringLiteral("url"));
    const QCommandLineOption dataDir(
        QStringLiteral("data-dir"), QStringLiteral("Folder for the local store."), QStringLiteral("dir"));
    const QCommandLineOption layout(QStringLiteral("layout"),
        QStringLiteral("Screens for a phone or a tablet."), QStringLiteral("phone|tablet"),
        QStringLiteral("phone"));
    const QCommandLineOption tour(QStringLiteral("tour"),
        QStringLiteral("Go through the screens on their own, write a picture of each to the folder, "
                       "and quit (both layouts unless --layout is given)."),
        QStringLiteral("dir"));
    const QCommandLineOption account(QStringLiteral("tour-account"),
        QStringLiteral("The account the tour signs in with (default: the local service's demo "
                       "account alice)."),
        QStringLiteral("user:password"), tourAccount);
    parser.addOptions({ site, siteUrl, dataDir, layout, tour, account });
    // Exits the process on --help, --version or an unknown option.
    parser.process(app);

    PNPDeviceProfile::Idiom idiom;
    // --layout defaults to "phone", so its value is never empty; an unknown name such as "desk"
    // ends the run with 2.
    if (!PNPDeviceProfile::idiomFromName(parser.value(layout), &idiom)) {
        qCritical("--layout must be phone or tablet");
        return 2;
    }
    const bool touring = parser.isSet(tour);
    // isSet ignores the default value, so "--tour dir" alone tours both layouts.
    if (touring && !parser.isSet(layout))
        return runTourForBothLayouts(QCoreApplication::arguments());
    if (parser.isSet(siteUrl)) {
        // An invalid custom address ends the run with 2 before launch; only a valid one overrides
        // the site table.
        if (const QString problem = PNPSiteTable::customSiteUrlProblem(parser.value(siteUrl));
            !problem.isEmpty()) {
            qCritical("%s", qUtf8Printable(problem));
            return 2;
        }
        PNPSiteTable::setCustomSiteUrlOverride(parser.value(siteUrl));
    }

    // A tour keeps its store, settings and keychain item apart from the member's own.
    QTemporaryDir tourData;
    PinloomLaunchEnvironment environment;
    environment.bundleVersion = PNPBundle::version();
    environment.keychainIdentifier = PNPBundle::identifier();
    environment.dataDirectory = parser.isSet(dataDir)
        ? parser.value(dataDir)
        : QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // The tour's folder replaces any --data-dir.
    if (touring) {
        environment.dataDirectory = tourData.path();
        environment.settingsFile = tourData.filePath(QStringLiteral("settings.ini"));
        environment.keychainIdentifier += QStringLiteral(".tour");
        // The tour's keychain item is reset before launch, and again when the tour finishes.
        PNPKeychainItemWrapper(environment.keychainIdentifier).resetKeychainItem();
    }
    if (parser.isSet(site))
        environment.targetSite = parser.value(site).toInt();

    PinloomShell::applyLook();
    PinloomAppDelegate delegate(environment);
    PinloomShell shell(&delegate, idiom);
    // The presenter is set before launch so that the delegate already has it when launch runs.
    delegate.setRootScreenPresenter([&shell](PNPinloom *pinloom) { shell.presentRootScreen(pinloom); });
    // A failed launch exits with 1 before any event loop starts.
    if (!delegate.didFinishLaunchingWithOptions({}))
        return 1;
    if (!touring)
        return app.exec();

    PinloomTour pictures(&shell, parser.value(tour));
    const QString credentials = parser.value(account);
    // The credentials are split at the first colon: "bob:pa:ss" gives the user "bob" and the
    // password "pa:ss", and a value without a colon gives an empty password.
    PinloomTourSteps::addSignInSteps(
        pictures, credentials.section(QLatin1Char(':'), 0, 0), credentials.section(QLatin1Char(':'), 1));
    PinloomTourSteps::addBoardsSteps(pictures);
    PinloomTourSteps::addListColumnSteps(pictures);
    PinloomTourSteps::addBoardScreenSteps(pictures);
    PinloomTourSteps::addBoardListsSteps(pictures);
    PinloomTourSteps::addBoardLayoutSteps(pictures);
    PinloomTourSteps::addCardSteps(pictures);
    PinloomTourSteps::addChecklistAndPickerSteps(pictures);
    PinloomTourSteps::addBoardAdminSteps(pictures);
    // When the tour finishes, this handler ends app.exec below with 0 or 1.
    QObject::connect(&pictures, &PinloomTour::finished, &app, [&](bool ok) {
        PNPKeychainItemWrapper(environment.keychainIdentifier).resetKeychainItem();
        QCoreApplication::exit(ok ? 0 : 1);
    });
    pictures.start();
    return app.exec();
}
