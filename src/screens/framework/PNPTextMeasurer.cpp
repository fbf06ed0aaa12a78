/*
 * Measures text for layout. current picks the context's measurer, or a fallback based on fonts.
 * The font measurer handles three wrapping modes and caps each result to maxSize.
 */
#include "PNPTextMeasurer.h"

#include "PNPScreenContext.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QTextDocument>
#include <QTextLayout>

const PNPTextMeasurer &PNPTextMeasurer::current()
{
    // Built once and shared; used whenever there is no current context or it names no measurer.
    static const PNPFontTextMeasurer fonts;
    const PNPScreenContext *context = PNPScreenContext::current();
    return context && context->textMeasurer ? *context->textMeasurer : fonts;
}

QSizeF PNPFontTextMeasurer::sizeOfText(
    const QString &text, const QFont &font, const QSizeF &maxSize, Wrapping wrapping) const
{
    // Empty text measures 0×0 in every mode.
    if (text.isEmpty())
        return QSizeF(0, 0);
    const QFontMetricsF metrics(font);
    // A single line measures its full advance and one line height, each capped to maxSize.
    if (wrapping == Wrapping::SingleLineTruncated)
        return { qMin(metrics.horizontalAdvance(text), maxSize.width()),
            qMin(metrics.height(), maxSize.height()) };
    // As a view's text wraps: at word boundaries, and inside a word longer than the line.
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    if (wrapping == Wrapping::EditableWordWrap) {
        // Qt Quick's text fields lay their document out with the fonts' design metrics.
        QTextDocument document;
        document.setUseDesignMetrics(true);
        document.setDocumentMargin(0);
        document.setDefaultFont(font);
        document.setDefaultTextOption(option);
        document.setPlainText(text);
        document.setTextWidth(maxSize.width());
        return { qMin(document.idealWidth(), maxSize.width()),
            qMin(document.size().height(), maxSize.height()) };
    }
    QTextLayout layout(text, font);
    layout.setTextOption(option);
    qreal width = 0;
    qreal height = 0;
    layout.beginLayout();
    // Stops once the height reaches maxSize's height; the last line may go past it, and the final
    // cap trims that.
    for (QTextLine line = layout.createLine(); line.isValid() && height < maxSize.height();
         line = layout.createLine()) {
        line.setLineWidth(maxSize.width());
        width = qMax(width, line.naturalTextWidth());
        height += line.height();
    }
    layout.endLayout();
    return { qMin(width, maxSize.width()), qMin(height, maxSize.height()) };
}

namespace PNPFonts {

QFont systemFont(qreal pointSize)
{
    QFont font = QGuiApplication::font();
    // The point size is rounded and set as a pixel size, so 13.6 becomes 14 pixels.
    font.setPixelSize(qRound(pointSize));
    // Bold is cleared because the application font may be bold.
    font.setBold(false);
    return font;
}

QFont boldSystemFont(qreal pointSize)
{
    QFont font = systemFont(pointSize);
    font.setBold(true);
    return font;
}

} // namespace PNPFonts
