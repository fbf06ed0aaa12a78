/*
 * Builds a service context for the custom site at the given address, authorised with a token; its
 * settings file lives in a temporary folder that is removed along with the object.
 */
#include "LiveTestSite.h"

#include "PNPSiteTable.h"
#include "PNPUserDefaults.h"
#include "PNPinloom.h"

LiveTestSite::LiveTestSite(const QString &siteUrl, const QString &token)
    : m_defaults(std::make_unique<PNPUserDefaults>(m_directory.filePath(QStringLiteral("settings.ini"))))
{
    // The address is written before the service context is built, which reads these settings.
    m_defaults->setValue(PNPUserDefaults::customSiteUrlKey, siteUrl);
    m_pinloom = std::make_unique<PNPinloom>(
        PNPSiteTable::custom, m_defaults.get(), QStringLiteral("com.pinora.pinloom.live-test"));
    m_pinloom->setAuthorization(PNPAuthorization::authorizationFromToken(token));
}

LiveTestSite::~LiveTestSite() = default;
