/*
 * Returns the app's fixed identity strings; the version comes from the PINLOOM_BUNDLE_VERSION
 * build macro, and the identifiers are constants.
 */
#include "PNPBundle.h"

QString PNPBundle::version()
{
    return QStringLiteral(PINLOOM_BUNDLE_VERSION);
}

QString PNPBundle::identifier()
{
    return QStringLiteral("com.pinora.pinloom");
}

QString PNPBundle::crashReporterIdentifier()
{
    return QStringLiteral("000000000000000000000000");
}

QString PNPBundle::trackingIdentifier()
{
    return QStringLiteral("PL-00000-1");
}
