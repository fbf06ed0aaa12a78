#pragma once

#include <QString>

// Facts about this build of the application.
namespace PNPBundle {
// The bundle version ("CFBundleVersion" of the application's information file): the version the local
// store is made for.
QString version();
// The reverse-domain identifier of the application; names the keychain item.
QString identifier();
// Identifiers of the crash-reporter and analytics stand-ins.
QString crashReporterIdentifier();
QString trackingIdentifier();
} // namespace PNPBundle
