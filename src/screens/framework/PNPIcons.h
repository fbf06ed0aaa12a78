#pragma once

#include <QString>

// The application's artwork names mapped onto the one icon set it draws with, the Material Icons font
// (Debian's fonts-material-design-icons-iconfont): each name gives the character that draws it in the font
// family `fontFamily`. The views tint the character; a name's "-grey" or "-white" says which tint.
namespace PNPIcons {
inline const QString fontFamily = QStringLiteral("Material Icons");
// The character for the artwork name; empty for a name the set has no picture for.
QString glyph(const QString &artworkName);
} // namespace PNPIcons
