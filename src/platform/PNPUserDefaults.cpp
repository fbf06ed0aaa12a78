/*
 * An empty path uses the application's default settings; any other path opens that file as INI.
 */
#include "PNPUserDefaults.h"

PNPUserDefaults::PNPUserDefaults(const QString &filePath)
    : m_settings(filePath.isEmpty() ? std::make_unique<QSettings>()
                                    : std::make_unique<QSettings>(filePath, QSettings::IniFormat))
{
}
