/*
 * Builds, once per QML engine, the colours and numbers card tiles are painted with. forEngine
 * compiles a one-line QML component that exposes the module's PNPTheme singleton and passes it to
 * readPalette. readPalette copies the plain properties and calls the theme's functions once for
 * each label colour and badge look, so later lookups are hash reads. The result is kept per engine
 * until that engine is destroyed. A null engine or a missing theme gives a default-built palette.
 */
#include "PNPCardTilePalette.h"

#include "PNPLabel.h"
#include "PNPScreensLogging.h"

#include <QJSValue>
#include <QMetaEnum>
#include <QQmlComponent>
#include <QQmlEngine>

#include <memory>

namespace {
// A colour from a function of the theme; the function returns a colour or a colour's name.
QColor call(const QJSValue &theme, const char *function, int argument)
{
    const QVariant result
        = theme.property(QString::fromLatin1(function)).callWithInstance(theme, { argument }).toVariant();
    // A string result, such as a colour name, is parsed by QColor; any other result is taken as a
    // colour value as it is.
    return result.metaType() == QMetaType::fromType<QString>() ? QColor(result.toString())
                                                               : result.value<QColor>();
}

PNPCardTilePalette readPalette(QQmlEngine *engine, QObject *theme)
{
    const QJSValue functions = engine->toScriptValue(theme);
    const auto color = [theme](const char *name) { return theme->property(name).value<QColor>(); };
    PNPCardTilePalette palette;
    palette.cardBackground = color("cardBackground");
    palette.unsavedCardBackground = color("unsavedCardBackground");
    palette.cardNormalBorder = color("cardNormalBorder");
    palette.cardActiveBorder = color("cardActiveBorder");
    palette.cardName = color("cardName");
    palette.unsavedCardName = color("unsavedCardName");
    palette.coverBackground = color("coverBackground");
    palette.tileListName = color("tileListName");
    palette.cardNameShadow = color("cardNameShadow");
    palette.pictureInitials = color("pictureInitials");
    palette.ghostOverlay = color("ghostOverlay");
    palette.tint = color("tint");
    palette.cardCornerRadius = theme->property("cardCornerRadius").toReal();
    palette.iconFont = theme->property("iconFont").toString();
    // Every label colour from PNPLabelColorNone to PNPLabelColorBlue is asked for, which takes the
    // enum to be contiguous between them.
    for (int labelColor = PNPLabelColorNone; labelColor <= PNPLabelColorBlue; ++labelColor)
        palette.labelColors.insert(labelColor, call(functions, "labelColor", labelColor));
    // The badge looks come from the enum's metadata, so each declared look gets a background and a
    // text colour without being listed here.
    const QMetaEnum looks = QMetaEnum::fromType<PNPBadgeView::Look>();
    for (int i = 0; i < looks.keyCount(); ++i) {
        palette.badgeBackgrounds.insert(looks.value(i), call(functions, "badgeBackground", looks.value(i)));
        palette.badgeTexts.insert(looks.value(i), call(functions, "badgeText", looks.value(i)));
    }
    return palette;
}
} // namespace

const PNPCardTilePalette &PNPCardTilePalette::forEngine(QQmlEngine *engine)
{
    // With no engine there is no theme to read, so every such caller shares one default-built
    // palette.
    static const PNPCardTilePalette plain;
    if (!engine)
        return plain;
    static QHash<QQmlEngine *, PNPCardTilePalette> palettes;
    auto found = palettes.find(engine);
    if (found == palettes.end()) {
        // The theme is a singleton of the views' module, written in QML: asked for by a one-line view.
        QQmlComponent reader(engine);
        reader.setData(
            "import QtQml\nimport Pinloom\nQtObject { readonly property QtObject theme: PNPTheme }", QUrl());
        const std::unique_ptr<QObject> read(reader.isReady() ? reader.create() : nullptr);
        QObject *theme = read ? read->property("theme").value<QObject *>() : nullptr;
        if (!theme)
            qCWarning(lcScreens) << "No theme to draw card tiles with:" << reader.errorString();
        // A failed read still stores a default palette, so the component is not built again for
        // this engine.
        found = palettes.insert(engine, theme ? readPalette(engine, theme) : PNPCardTilePalette {});
        // Dropping the entry on destruction stops a later engine at the same address from getting
        // a stale palette.
        QObject::connect(engine, &QObject::destroyed, [engine] { palettes.remove(engine); });
    }
    return *found;
}
