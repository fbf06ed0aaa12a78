/*
 * Keeps the member's name in one function-local static shared by every call, and writes each
 * handled exception with that name as a warning in the pinloom.crash category; enabling only logs
 * a debug line.
 */
#include "PNPCrashReporter.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcCrash, "pinloom.crash")

namespace {
QString &currentUserName()
{
    static QString userName;
    return userName;
}
} // namespace

void PNPCrashReporter::reportHandledException(const QString &name, const QString &reason)
{
    qCWarning(lcCrash).noquote() << "Handled exception" << name << reason << "user" << currentUserName();
}

void PNPCrashReporter::enable(const QString &identifier)
{
    qCDebug(lcCrash, "crash reporting enabled for %s", qUtf8Printable(identifier));
}

void PNPCrashReporter::setUserName(const QString &userName)
{
    currentUserName() = userName;
}

QString PNPCrashReporter::userName()
{
    return currentUserName();
}
