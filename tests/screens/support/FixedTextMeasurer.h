#pragma once

#include "PNPTextMeasurer.h"

#include <QtMath>

// Text of fixed character sizes, whatever the font: every character 10 wide, every line 20 high; wrapped
// text takes as many full lines as its width needs.
class FixedTextMeasurer : public PNPTextMeasurer {
public:
    static constexpr qreal characterWidth = 10;
    static constexpr qreal lineHeight = 20;

    QSizeF sizeOfText(
        const QString &text, const QFont &, const QSizeF &maxSize, Wrapping wrapping) const override
    {
        if (text.isEmpty())
            return QSizeF(0, 0);
        const qreal width = characterWidth * text.size();
        const qreal lines
            = wrapping != Wrapping::SingleLineTruncated ? std::ceil(width / maxSize.width()) : 1;
        return { qMin(width, maxSize.width()), qMin(lines * lineHeight, maxSize.height()) };
    }
};
