#include "PNPBundle.h"
#include "PNPSiteTable.h"
#include "PNPinloom.h"
#include "PinloomAppDelegate.h"

#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQmlExtensionPlugin>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTimer>

Q_IMPORT_QML_PLUGIN(PinloomPlugin)

namespace {
// Writes a picture of every window to the folder, then quits.
void writeTour(QQmlApplicationEngine &engine, const QString &folder)
{
    QDir().mkpath(folder);
    QTimer::singleShot(500, &engine, [&engine, folder] {
        const QList<QObject *> roots = engine.rootObjects();
        for (QObject *root : roots)
            if (auto *window = qobject_cast<QQuickWindow *>(root))
                window->grabWindow().save(QDir(folder).filePath(QStringLiteral("launch.png")));
        QCoreApplication::quit();
    });
}
} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Pinora"));
    QCoreApplication::setApplicationName(QStringLiteral("Pinloom"));
    QCoreApplication::setApplicationVersion(PNPBundle::version());

    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption siteUrl(QStringLiteral("site-url"), QStringLiteral("Address of the custom site."), QStringLiteral("url"));
    const QCommandLineOption dataDir(QStringLiteral("data-dir"), QStringLiteral("Folder for the local store."), QStringLiteral("dir"));
    const QCommandLineOption tour(QStringLiteral("tour"), QStringLiteral("Write a picture of each screen to the folder and quit."),
                                  QStringLiteral("dir"));
    parser.addOptions({ siteUrl, dataDir, tour });
    parser.process(app);
    if (parser.isSet(siteUrl))
        PNPSiteTable::setCustomSiteUrlOverride(parser.value(siteUrl));

    PinloomLaunchEnvironment environment;
    environment.dataDirectory = parser.isSet(dataDir) ? parser.value(dataDir)
                                                      : QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    environment.bundleVersion = PNPBundle::version();
    environment.keychainIdentifier = PNPBundle::identifier();

    QQmlApplicationEngine engine;
    PinloomAppDelegate delegate(environment);
    delegate.setRootScreenPresenter([&engine](PNPinloom *pinloom) {
        engine.rootContext()->setContextProperty(QStringLiteral("signedIn"), pinloom->isAuthorized());
        engine.load(QUrl(QStringLiteral("qrc:/Pinloom/Main.qml")));
    });
    if (!delegate.didFinishLaunchingWithOptions({}))
        return 1;
    if (parser.isSet(tour))
        writeTour(engine, parser.value(tour));
    return app.exec();
}
