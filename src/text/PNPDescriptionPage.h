#pragma once

#include <QString>
#include <QUrl>

// What the screens that host the description page need besides the page itself.
namespace PNPDescriptionPage {

// Body classes: one per hosting screen, plus the one the phone adds while its row is touched.
inline constexpr QLatin1StringView phoneClass { "phone" };
inline constexpr QLatin1StringView tappableClass { "tappable" };
inline constexpr QLatin1StringView fullScreenClass { "full-screen" };
inline constexpr QLatin1StringView highlightedClass { "highlighted" };

// Scripts the phone runs on the page while its description row is held.
inline constexpr QLatin1StringView highlightScript { "self.document.body.classList.add('highlighted');" };
inline constexpr QLatin1StringView unhighlightScript {
    "self.document.body.classList.remove('highlighted');"
};

// The address the page asks for when a tappable page is tapped outside a link.
inline constexpr QLatin1StringView showDescriptionAddress { "pinora://show_description" };

// Markup shown in place of an empty description, per body class. The phone shows "No description" when
// offline; any unknown class gets the plain "No description" warning.
QString emptyDescriptionHtml(QLatin1StringView bodyClass, bool online);

// The base address to load the page with, so that its stylesheet resolves.
QUrl baseUrl();

// How the hosting web view treats a navigation of the page.
enum class Navigation {
    Load, // let the page load it
    OpenOutside, // a tapped link: open it with the system, not in the page
    ShowDescription, // the tap-outside-a-link request: not loaded, the screen reacts
};
Navigation navigationFor(const QUrl &url, bool isLinkTap);

} // namespace PNPDescriptionPage
