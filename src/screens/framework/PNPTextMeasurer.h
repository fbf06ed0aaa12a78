#pragma once

#include <QFont>
#include <QSizeF>
#include <QString>

// Measures text the way the views draw it, so that geometry computed in C++ matches what QML shows. Tests
// replace it with a measurer of fixed character sizes.
class PNPTextMeasurer {
public:
    // EditableWordWrap wraps as WordWrap does, with the lines as far apart as an editable text lays them out
    // (the font's leading between them).
    enum class Wrapping { WordWrap, EditableWordWrap, SingleLineTruncated };

    virtual ~PNPTextMeasurer() = default;
    // The size the text takes in the font within maxSize: wrapped at words onto as many lines as fit the
    // width, or one line cut at the width. Empty text is zero by zero.
    virtual QSizeF sizeOfText(
        const QString &text, const QFont &font, const QSizeF &maxSize, Wrapping wrapping) const = 0;

    // The process's measurer: the screen context's, else one over the fonts themselves.
    static const PNPTextMeasurer &current();
};

// Measures with the fonts' own metrics.
class PNPFontTextMeasurer : public PNPTextMeasurer {
public:
    QSizeF sizeOfText(
        const QString &text, const QFont &font, const QSizeF &maxSize, Wrapping wrapping) const override;
};

// The fonts the views use, at the point sizes the screens are designed for, in the application's family.
namespace PNPFonts {
QFont systemFont(qreal pointSize);
QFont boldSystemFont(qreal pointSize);
} // namespace PNPFonts
