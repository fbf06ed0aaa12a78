/*
 * Resolves a site number into its selector text, base address, API host, application key and
 * avatar host. Production and staging read each value from the user defaults' "deployment/" keys,
 * with built-in values when unset. The custom site's address comes from the command-line override,
 * then the user defaults, then the local default. It must pass customSiteUrlProblem(), or it gives
 * way to that default.
 */
#include "PNPSiteTable.h"

#include "PNPServiceLogging.h"
#include "PNPUserDefaults.h"

#include <QHostAddress>
#include <QUrl>

namespace {
// Process-wide and read again on every site(custom) call, so a change applies from the next call
// only.
QString customOverride;

// Reads "deployment/" plus the key, e.g. "deployment/stagingApiKey"; a stored empty string counts
// as unset.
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

QString PNPSiteTable::customSiteUrlProblem(const QString &url)
{
    // StrictMode refuses malformed addresses instead of repairing them; after that, a host and an
    // http or https scheme are required.
    const QUrl parsed(url, QUrl::StrictMode);
    if (!parsed.isValid() || parsed.host().isEmpty()
        || (parsed.scheme() != QStringLiteral("https") && parsed.scheme() != QStringLiteral("http")))
        return QStringLiteral("The custom site %1 is not a web address.").arg(url);
    const QHostAddress address(parsed.host());
    const bool thisMachine
        = parsed.host() == QStringLiteral("localhost") || (!address.isNull() && address.isLoopback());
    if (parsed.scheme() == QStringLiteral("http") && !thisMachine)
        return QStringLiteral(
            "The custom site %1 is refused: plain http is allowed only on this machine (localhost, "
            "127.0.0.1 or ::1), because the password and the token would cross the network "
            "unencrypted. Use its https address.")
            .arg(url);
    return {};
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
    // Staging serves the API from the site address itself, so the base address and the API host
    // are the same string.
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
        // An unusable address is logged and replaced rather than failing, so site(custom) returns
        // true in every case.
        if (const QString problem = customSiteUrlProblem(url); !problem.isEmpty()) {
            qCWarning(lcService, "%s", qUtf8Printable(problem));
            url = defaultCustomSiteUrl();
        }
        // The local service serves member pictures itself, so the avatar host follows the site.
        *site = { QStringLiteral("Custom site"), url, url, QStringLiteral("pinloom"),
            url + QStringLiteral("/avatars") };
        return true;
    }
    default:
        return false;
    }
}
