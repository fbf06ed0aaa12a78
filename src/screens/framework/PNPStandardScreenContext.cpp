/*
 * Builds each facility as a child of itself and wires them into the plain context struct.
 * makeCurrent publishes that struct. The destructor unpublishes it only if it is still the current
 * one.
 */
#include "PNPStandardScreenContext.h"

#include "PNPAlertQueue.h"
#include "PNPAppEvents.h"
#include "PNPKeyboardTracker.h"
#include "PNPMediaPicker.h"
#include "PNPNetworkStatus.h"
#include "PNPScreenClock.h"
#include "PNPURLLoader.h"
#include "PNPWindowPresenter.h"

PNPStandardScreenContext::PNPStandardScreenContext(PNPDeviceProfile::Idiom idiom, QObject *parent)
    : QObject(parent)
    , m_presenter(new PNPWindowPresenter(this))
    , m_alerts(new PNPAlertQueue(this))
    , m_device(new PNPDeviceProfile(idiom, this))
    , m_network(new PNPPlatformNetworkStatus(this))
    , m_clock(new PNPSystemScreenClock(this))
    , m_keyboard(new PNPKeyboardTracker(this))
    , m_appEvents(new PNPAppEvents(this))
    , m_urlLoader(new PNPNetworkURLLoader(this))
    , m_mediaPicker(new PNPDesktopMediaPicker(this))
{
    m_context.presenter = m_presenter;
    m_context.alerts = m_alerts;
    // The alert queue serves as both the alert presenter and the action-sheet presenter.
    m_context.actionSheets = m_alerts;
    m_context.device = m_device;
    m_context.network = m_network;
    m_context.clock = m_clock;
    m_context.urlOpener = &m_urlOpener;
    m_context.keyboard = m_keyboard;
    m_context.appEvents = m_appEvents;
    m_context.urlLoader = m_urlLoader;
    // The URL loader is also the cookie store.
    m_context.cookies = m_urlLoader;
    m_context.mediaPicker = m_mediaPicker;
}

PNPStandardScreenContext::~PNPStandardScreenContext()
{
    // The screens go first, while everything they reach still exists.
    delete m_presenter;
    // A different context made current since then is left in place.
    if (PNPScreenContext::current() == &m_context)
        PNPScreenContext::setShared(nullptr);
}

void PNPStandardScreenContext::makeCurrent()
{
    PNPScreenContext::setShared(&m_context);
}
