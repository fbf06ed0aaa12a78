#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

// A label colour; -1 stands for a colour string the client does not know.
enum PNPLabelColor : qint32 {
    PNPLabelColorNone = -1,
    PNPLabelColorGreen = 0,
    PNPLabelColorYellow = 1,
    PNPLabelColorOrange = 2,
    PNPLabelColorRed = 3,
    PNPLabelColorPurple = 4,
    PNPLabelColorBlue = 5,
};

// A coloured label of a card or board, with its name when it has one. A plain value, never stored: the
// card keeps its labels as dictionaries, the board the names of its colours.
class PNPLabel {
public:
    // "green", "yellow", "orange", "red", "purple", "blue", in colour order.
    static const QStringList &labelColorNames();
    // The colour string for 0...5, a null string for any other value.
    static QString colorStringForLabelColor(qint32 color);
    // The colour named by the string, PNPLabelColorNone when it is not one of labelColorNames().
    static PNPLabelColor labelColorForString(const QString &colorString);

    static PNPLabel labelWithColor(qint32 color, const QString &name = {});
    static PNPLabel labelWithColorString(const QString &colorString, const QString &name = {});

    qint32 color() const { return m_color; }
    // Null when the label has no name.
    QString name() const { return m_name; }
    QString colorString() const { return colorStringForLabelColor(m_color); }
    // {"color": colour string, "name": name}, leaving out a key whose value is absent.
    QVariantMap labelAsDictionary() const;

    bool operator==(const PNPLabel &other) const = default;

private:
    PNPLabel(qint32 color, const QString &name)
        : m_color(color)
        , m_name(name)
    {
    }
    qint32 m_color = PNPLabelColorNone;
    QString m_name;
};
