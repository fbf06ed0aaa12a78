#pragma once

class PNPActionSheetPresenter;
class PNPAlertPresenter;
class PNPAppEvents;
class PNPScreenClock;
class PNPCookieStore;
class PNPDeviceProfile;
class PNPKeyboardTracker;
class PNPMediaPicker;
class PNPNetworkStatus;
class PNPScreenPresenter;
class PNPTextMeasurer;
class PNPURLLoader;
class PNPUrlOpener;
class PNPUserDefaults;

// The facilities every screen reaches: presenters, the device, the network, time, and the platform's
// stand-ins. One is current for the process (the application's, or a test's); screens read it when they
// need something, so a test swaps in its own parts by changing the fields. Nothing here is owned.
struct PNPScreenContext {
    PNPScreenPresenter *presenter = nullptr;
    PNPAlertPresenter *alerts = nullptr;
    PNPActionSheetPresenter *actionSheets = nullptr;
    PNPDeviceProfile *device = nullptr;
    PNPNetworkStatus *network = nullptr;
    PNPScreenClock *clock = nullptr;
    PNPUrlOpener *urlOpener = nullptr;
    PNPKeyboardTracker *keyboard = nullptr;
    PNPAppEvents *appEvents = nullptr;
    PNPURLLoader *urlLoader = nullptr;
    PNPCookieStore *cookies = nullptr;
    PNPUserDefaults *userDefaults = nullptr;
    PNPMediaPicker *mediaPicker = nullptr;
    // None: the fonts' own metrics (PNPTextMeasurer::current()).
    const PNPTextMeasurer *textMeasurer = nullptr;

    // The current context; a programming error when none was set.
    static PNPScreenContext &shared();
    // The current context or nullptr.
    static PNPScreenContext *current();
    static void setShared(PNPScreenContext *context);
};
