#include "PNPStrings.h"

#include <cmath>
#include <iterator>

using namespace Qt::StringLiterals;

namespace PNPStrings {

QString trim(const QString &text)
{
    // QChar::isSpace is Unicode white space plus the line breaks: the same set the screens trim by.
    return text.trimmed();
}

QString stringWithBytes(qint32 bytes)
{
    if (bytes < 0)
        return u"Unknown Size"_s;
    static constexpr const char16_t *units[] = { u"B", u"KB", u"MB", u"GB" };
    // Single precision on purpose: 1,048,575 bytes is just under 1024 KB and rounds up to "1024 KB". A
    // 32-bit count is under 1024 GB, so the units never run out.
    float value = float(bytes);
    std::size_t unit = 0;
    while (value >= 1024.0f && unit + 1 < std::size(units)) {
        value *= 1.0f / 1024.0f;
        ++unit;
    }
    const auto hundredths = static_cast<qint64>(std::round(value * 100.0f));
    return QString::number(hundredths / 100) + u' ' + QStringView(units[unit]);
}

QString foldedForSearch(const QString &text)
{
    QString decomposed = text.normalized(QString::NormalizationForm_KD);
    decomposed.removeIf([](QChar c) { return c.category() == QChar::Mark_NonSpacing; });
    return decomposed.toCaseFolded();
}

bool containsIgnoringCaseAndDiacritics(const QString &text, const QString &searchText)
{
    const QString foldedSearch = foldedForSearch(searchText);
    return foldedForSearch(text).contains(foldedSearch);
}

} // namespace PNPStrings
