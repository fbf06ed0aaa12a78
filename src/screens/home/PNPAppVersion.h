#pragma once

#include <QString>

// The version the menus show ("Version %1").
namespace PNPAppVersion {
inline QString shown()
{
    return QStringLiteral("2.2.1");
}
} // namespace PNPAppVersion
