#pragma once

#include <QString>

class PNPUserDefaults;

// The sites the client can talk to: 0 production, 1 staging, 2 custom (by default the local service).
// Hosts and application keys are deployment values; they come from the user defaults' "deployment"
// group when set there and otherwise from placeholders.
struct PNPSite {
    QString selectorText;
    QString siteBaseUrl;
    QString apiHost;
    QString apiKey;
    QString avatarUrl;
};

namespace PNPSiteTable {
inline constexpr int production = 0;
inline constexpr int staging = 1;
inline constexpr int custom = 2;
inline constexpr int apiVersion = 1;
// The default address of the custom site: the local service started by ./run.
QString defaultCustomSiteUrl();
// The custom site's address given on the command line, if any; it wins over the user defaults.
void setCustomSiteUrlOverride(const QString &url);
// Why an address may not be the custom site, or empty when it may: it must use https, except on this
// machine (localhost or a loopback address), so that passwords and tokens never cross a network in clear.
QString customSiteUrlProblem(const QString &url);
// The site of that number; false for a number outside 0–2. A custom site address that may not be used
// gives way to the default one.
bool site(int number, const PNPUserDefaults &defaults, PNPSite *site);
} // namespace PNPSiteTable
