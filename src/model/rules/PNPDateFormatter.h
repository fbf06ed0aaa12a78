#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QTimeZone>

#include <optional>

// Formats dates in the user's locale and local time zone (or a given one), either with a pattern ("MMM d")
// or in the locale's short time style.
class PNPDateFormatter {
public:
    explicit PNPDateFormatter(const QString &pattern);
    PNPDateFormatter(const QString &pattern, const QTimeZone &timeZone);
    static PNPDateFormatter shortTimeStyle();

    // The formatted date; an empty string for an absent date.
    QString stringFromDate(const QDateTime &date) const;

    // How long ago the date was, from now (PNPModelClock): "just now", "a minute ago", "5 minutes ago",
    // "2 hours ago", "yesterday", "2 days ago"; from three days on, this formatter's own text.
    QString relativeTimeStringFromDate(const QDateTime &date) const;

private:
    PNPDateFormatter(const QString &pattern, QLocale::FormatType style);
    QString m_pattern;
    QLocale::FormatType m_style = QLocale::ShortFormat;
    std::optional<QTimeZone> m_timeZone; // none: local time
};
