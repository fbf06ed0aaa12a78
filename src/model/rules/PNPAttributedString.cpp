/*
 * Keeps a text with runs of attributes and turns it into rich-text HTML. The constructor starts
 * with one run over the whole text. addAttributes cuts the runs at the range's ends and merges the
 * new attributes into the pieces inside the range. coalesceRuns then joins neighbours that have
 * become equal, so the runs stay in text order, touch end to end and cover the text.
 * attributesAtIndex searches those runs, and toHtml renders each one as escaped text, wrapped in a
 * span when cssStyle finds something to style.
 */
#include "PNPAttributedString.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {
// A set value in the source replaces the target's value. An absent one leaves the target as it
// was, so the merge never clears an attribute.
template <class T> void addIfSet(std::optional<T> &target, const std::optional<T> &source)
{
    if (source)
        target = source;
}

// Only plain family names reach a style attribute, whatever a stored value holds.
QString safeFamily(const QString &family)
{
    // Anything outside letters, digits, space, underscore and hyphen is removed, so a quote or
    // semicolon cannot end the quoted family or the style attribute.
    static const QRegularExpression unsafe(u"[^A-Za-z0-9 _-]"_s);
    return QString(family).remove(unsafe);
}

QString cssColor(const PNPTextColor &color)
{
    // Each component is clamped to 0..255 and written as two hex digits; for example (255, 8, 0)
    // gives "#ff0800". Alpha is not written.
    const auto component
        = [](int value) { return QString::number(qBound(0, value, 255), 16).rightJustified(2, u'0'); };
    return u"#"_s + component(color.red) + component(color.green) + component(color.blue);
}

// Builds a semicolon-joined inline style from the attributes that can be shown. It returns an
// empty string when none is set, and toHtml then leaves out the span.
QString cssStyle(const PNPTextAttributes &attributes)
{
    QStringList style;
    if (const auto &font = attributes.font) {
        // A family that is empty after filtering is skipped rather than written as an empty quoted
        // name.
        if (const QString family = safeFamily(font->family); !family.isEmpty())
            style << u"font-family:'%1'"_s.arg(family);
        // Sizes are in the layout's points, which the views draw one to a pixel (as the text measurer does):
        // a CSS point would be a third larger than the height measured for it.
        if (font->pointSize > 0)
            style << u"font-size:%1px"_s.arg(qRound(font->pointSize));
        if (font->bold)
            style << u"font-weight:bold"_s;
    }
    if (attributes.foregroundColor)
        style << u"color:"_s + cssColor(*attributes.foregroundColor);
    // Any non-zero underline style is drawn as a plain underline; an absent style counts as zero.
    if (attributes.underlineStyle.value_or(0) != 0)
        style << u"text-decoration:underline"_s;
    // Positive values raise the text and negative values lower it; zero or absent adds nothing.
    if (const qint64 superscript = attributes.superscript.value_or(0); superscript != 0)
        style << (superscript > 0 ? u"vertical-align:super"_s : u"vertical-align:sub"_s);
    return style.join(u';');
}
} // namespace

// Attributes that other leaves absent keep their current values here, so repeated calls build up
// attributes over a range.
void PNPTextAttributes::add(const PNPTextAttributes &other)
{
    addIfSet(font, other.font);
    addIfSet(foregroundColorFromContext, other.foregroundColorFromContext);
    addIfSet(kern, other.kern);
    addIfSet(strokeWidth, other.strokeWidth);
    addIfSet(ligature, other.ligature);
    addIfSet(superscript, other.superscript);
    addIfSet(foregroundColor, other.foregroundColor);
    addIfSet(strokeColor, other.strokeColor);
    addIfSet(underlineColor, other.underlineColor);
    addIfSet(underlineStyle, other.underlineStyle);
    addIfSet(paragraphAlignment, other.paragraphAlignment);
}

// An empty text gets no run, which keeps the rule that the runs cover exactly the text.
PNPAttributedString::PNPAttributedString(const QString &string, const PNPTextAttributes &attributes)
    : m_string(string)
{
    if (!m_string.isEmpty())
        m_runs.append({ 0, m_string.size(), attributes });
}

// A linear search over the runs. Because the runs touch end to end, at most one run contains any
// index.
PNPTextAttributes PNPAttributedString::attributesAtIndex(
    qsizetype index, qsizetype *runLocation, qsizetype *runLength) const
{
    for (const Run &run : m_runs) {
        if (index >= run.location && index < run.location + run.length) {
            if (runLocation)
                *runLocation = run.location;
            if (runLength)
                *runLength = run.length;
            return run.attributes;
        }
    }
    // Outside the text, or on an empty text, the reported run starts at the index with length 0.
    if (runLocation)
        *runLocation = index;
    if (runLength)
        *runLength = 0;
    return {};
}

void PNPAttributedString::addAttributes(
    const PNPTextAttributes &attributes, qsizetype location, qsizetype length)
{
    // The range is clipped to the text. For example, location -3 with length 5 on "hello" becomes
    // [0, 2). A negative length counts as 0, so start equals end and nothing changes.
    const qsizetype start = qBound<qsizetype>(0, location, m_string.size());
    const qsizetype end = qBound<qsizetype>(start, location + qMax<qsizetype>(0, length), m_string.size());
    if (start == end)
        return;
    QList<Run> split;
    for (const Run &run : std::as_const(m_runs)) {
        const qsizetype runEnd = run.location + run.length;
        // The parts of the run before, inside and after [start, end).
        const qsizetype cuts[] = { run.location, qBound(run.location, start, runEnd),
            qBound(run.location, end, runEnd), runEnd };
        // Of the three pieces, only the middle one lies inside the range and gets the new
        // attributes. Empty pieces are dropped, so a run entirely outside the range is kept whole.
        // For example, bold on [6, 11) of one run over "hello world" gives cuts {0, 6, 11, 11},
        // which makes two pieces: [0, 6) unchanged and [6, 11) bold.
        for (int part = 0; part < 3; ++part) {
            if (cuts[part + 1] == cuts[part])
                continue;
            Run piece { cuts[part], cuts[part + 1] - cuts[part], run.attributes };
            if (part == 1)
                piece.attributes.add(attributes);
            split.append(piece);
        }
    }
    m_runs = split;
    // Splitting can leave equal neighbours, for example when the added attributes were already
    // set. Coalescing joins them back so each run stays maximal.
    coalesceRuns();
}

// Relies on the runs being in text order and touching end to end: joining only adds length to the
// previous run and never checks for gaps.
void PNPAttributedString::coalesceRuns()
{
    QList<Run> merged;
    for (const Run &run : std::as_const(m_runs)) {
        if (!merged.isEmpty() && merged.last().attributes == run.attributes)
            merged.last().length += run.length;
        else
            merged.append(run);
    }
    m_runs = merged;
}

QString PNPAttributedString::toHtml() const
{
    QString html;
    for (const Run &run : m_runs) {
        // Escaping comes before the newline replacement; the other order would escape the inserted
        // <br/> tags into visible text.
        const QString text
            = m_string.mid(run.location, run.length).toHtmlEscaped().replace(u'\n', u"<br/>"_s);
        const QString style = cssStyle(run.attributes);
        html += style.isEmpty() ? text : u"<span style=\"%1\">%2</span>"_s.arg(style, text);
    }
    return html;
}
