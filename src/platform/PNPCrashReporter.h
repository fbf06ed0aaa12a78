#pragma once

#include <QString>

// Stand-in for the crash-reporting service: handled exceptions are written to the `pinloom.crash` log
// category, with the member they are about, so that unexpected input from the service stays visible
// without ever stopping the app.
class PNPCrashReporter {
public:
    // Starts reporting for the application with that crash-reporter identifier.
    static void enable(const QString &identifier);
    static void reportHandledException(const QString &name, const QString &reason);
    // The member the reports are about: his username, or "not logged in".
    static void setUserName(const QString &userName);
    static QString userName();
};
