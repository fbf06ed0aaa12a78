#include "PNPCrashReporter.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcCrash, "pinloom.crash")

void PNPCrashReporter::reportHandledException(const QString &name, const QString &reason)
{
    qCWarning(lcCrash).noquote() << "Handled exception" << name << reason;
}

void PNPCrashReporter::enable(const QString &identifier)
{
    qCDebug(lcCrash, "crash reporting enabled for %s", qUtf8Printable(identifier));
}
