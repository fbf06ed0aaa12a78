#pragma once

#include "PNPDeviceProfile.h"
#include "PinloomWebCookieStore.h"

#include <QObject>

#include <memory>
#include <vector>

class PNPStandardScreenContext;
class PNPinloom;
class PinloomAppDelegate;
class QQmlApplicationEngine;
class QQmlComponent;
class QQuickWindow;

// The application's screens: the screen facilities for the chosen layout, the root screen the launch asks
// for (phone: the log-in options inside a navigation container; tablet: the tablet's sign-in screen), and
// the window with its views.
class PinloomShell : public QObject {
    Q_OBJECT
public:
    PinloomShell(PinloomAppDelegate *delegate, PNPDeviceProfile::Idiom idiom, QObject *parent = nullptr);
    ~PinloomShell() override;

    // Uses Liberation Sans and the Basic controls style, so that pictures of the screens look the same
    // everywhere, and starts reading the system's fonts in the background. Call before any window is made.
    static void applyLook();

    // Makes the root screen for the sign-in state and shows the window (the launch's root-screen step).
    void presentRootScreen(PNPinloom *pinloom);

    PNPStandardScreenContext *screens() const { return m_screens.get(); }
    QQuickWindow *window() const;

    // Loads the window (Main.qml) into `engine`, showing the screens of `screens`.
    static void loadWindow(QQmlApplicationEngine &engine, PNPStandardScreenContext *screens);

private:
    void preloadViews(PNPDeviceProfile::Idiom idiom);

    std::unique_ptr<QQmlApplicationEngine> m_engine;
    std::vector<std::unique_ptr<QQmlComponent>> m_preloads; // until the first frame
    std::unique_ptr<PNPStandardScreenContext> m_screens;
    std::unique_ptr<PinloomWebCookieStore> m_cookies;
};
