#pragma once

#include "PNPDeviceProfile.h"
#include "PNPScreenContext.h"
#include "PNPUrlOpener.h"

#include <QObject>

class PNPAlertQueue;
class PNPAppEvents;
class PNPKeyboardTracker;
class PNPMediaPicker;
class PNPNetworkStatus;
class PNPNetworkURLLoader;
class PNPSystemScreenClock;
class PNPWindowPresenter;

// The application's own screen facilities, made and owned together: the window presenter, the alert
// queue, the device profile, the platform's reachability, the system clock, the desktop URL opener, the
// keyboard tracker, the application events, the direct URL loader (which is also the cookie store) and the
// desktop's media picker.
// Tests make one too and replace single fields of context() with their own parts.
class PNPStandardScreenContext : public QObject {
    Q_OBJECT
public:
    explicit PNPStandardScreenContext(PNPDeviceProfile::Idiom idiom, QObject *parent = nullptr);
    ~PNPStandardScreenContext() override;

    PNPScreenContext &context() { return m_context; }
    // Makes context() the process's current screen context.
    void makeCurrent();

    PNPWindowPresenter *windowPresenter() const { return m_presenter; }
    PNPAlertQueue *alertQueue() const { return m_alerts; }
    PNPDeviceProfile *device() const { return m_device; }
    PNPNetworkURLLoader *urlLoader() const { return m_urlLoader; }
    PNPSystemScreenClock *clock() const { return m_clock; }

private:
    PNPWindowPresenter *m_presenter;
    PNPAlertQueue *m_alerts;
    PNPDeviceProfile *m_device;
    PNPNetworkStatus *m_network;
    PNPSystemScreenClock *m_clock;
    PNPDesktopUrlOpener m_urlOpener;
    PNPKeyboardTracker *m_keyboard;
    PNPAppEvents *m_appEvents;
    PNPNetworkURLLoader *m_urlLoader;
    PNPMediaPicker *m_mediaPicker;
    PNPScreenContext m_context;
};
