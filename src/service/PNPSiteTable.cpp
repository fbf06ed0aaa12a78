#include "PNPSiteTable.h"

#include "PNPUserDefaults.h"

namespace {
QString customOverride;

QString deployment(const PNPUserDefaults &defaults, const QString &key, const QString &placeholder)
{
    const QString value = defaults.stringForKey(QStringLiteral("deployment/") + key);
    return value.isEmpty() ? placeholder : value;
}
} // namespace

QString PNPSiteTable::defaultCustomSiteUrl()
{
    return QStringLiteral("http://127.0.0.1:8380");
}

void PNPSiteTable::setCustomSiteUrlOverride(const QString &url)
{
    customOverride = url;
}

bool PNPSiteTable::site(int number, const PNPUserDefaults &defaults, PNPSite *site)
{
    switch (number) {
    case production:
        *site = { QStringLiteral("Production site"),
            deployment(
                defaults, QStringLiteral("productionSiteUrl"), QStringLiteral("https://pinora.example")),
            deployment(
                defaults, QStringLiteral("productionApiHost"), QStringLiteral("https://api.pinora.example")),
            deployment(defaults, QStringLiteral("productionApiKey"),
                QStringLiteral("00000000000000000000000000000000")),
            deployment(
                defaults, QStringLiteral("avatarUrl"), QStringLiteral("https://avatars.pinora.example")) };
        return true;
    case staging: {
        const QString url = deployment(
            defaults, QStringLiteral("stagingSiteUrl"), QStringLiteral("https://staging.pinora.example"));
        *site = { QStringLiteral("Staging site"), url, url,
            deployment(defaults, QStringLiteral("stagingApiKey"),
                QStringLiteral("11111111111111111111111111111111")),
            deployment(
                defaults, QStringLiteral("avatarUrl"), QStringLiteral("https://avatars.pinora.example")) };
        return true;
    }
    case custom: {
        QString url = customOverride;
        if (url.isEmpty())
            url = defaults.stringForKey(PNPUserDefaults::customSiteUrlKey);
        if (url.isEmpty())
            url = defaultCustomSiteUrl();
        // The local service serves member pictures itself, so the avatar host follows the site.
        *site = { QStringLiteral("Custom site"), url, url, QStringLiteral("pinloom"),
            url + QStringLiteral("/avatars") };
        return true;
    }
    default:
        return false;
    }
}
