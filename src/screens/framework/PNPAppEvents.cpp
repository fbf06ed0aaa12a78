/*
 * Turns QGuiApplication's state changes and PNPinloom's push signals into this object's own
 * signals.
 */
#include "PNPAppEvents.h"

#include "PNPinloom.h"

#include <QGuiApplication>

void PNPAppEvents::followApplicationState()
{
    // Inactive, Hidden and Suspended all count as "will resign", so moving between them emits it
    // again.
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive)
            emit applicationDidBecomeActive();
        else
            emit applicationWillResignActive();
    });
}

void PNPAppEvents::followPushNotifications(PNPinloom *pinloom)
{
    connect(pinloom, &PNPinloom::didOpenAppFromRemoteNotification, this,
        &PNPAppEvents::didOpenAppFromRemoteNotification);
    connect(
        pinloom, &PNPinloom::didReceiveRemoteNotification, this, &PNPAppEvents::didReceiveRemoteNotification);
}
