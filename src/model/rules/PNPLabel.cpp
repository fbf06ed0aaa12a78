/*
 * Maps label colours to and from their names through one list whose index is the colour number,
 * and turns a label into the dictionary a card stores.
 */
#include "PNPLabel.h"

using namespace Qt::StringLiterals;

const QStringList &PNPLabel::labelColorNames()
{
    static const QStringList names { u"green"_s, u"yellow"_s, u"orange"_s, u"red"_s, u"purple"_s, u"blue"_s };
    return names;
}

QString PNPLabel::colorStringForLabelColor(qint32 color)
{
    return color >= 0 && color < labelColorNames().size() ? labelColorNames().at(color) : QString();
}

PNPLabelColor PNPLabel::labelColorForString(const QString &colorString)
{
    // indexOf gives -1 for an unknown string, which is PNPLabelColorNone.
    return PNPLabelColor(labelColorNames().indexOf(colorString));
}

PNPLabel PNPLabel::labelWithColor(qint32 color, const QString &name)
{
    return PNPLabel(color, name);
}

PNPLabel PNPLabel::labelWithColorString(const QString &colorString, const QString &name)
{
    return PNPLabel(labelColorForString(colorString), name);
}

QVariantMap PNPLabel::labelAsDictionary() const
{
    QVariantMap dictionary;
    // An out-of-range colour gives a null string, so the key is left out; an empty but non-null
    // name is still written.
    if (const QString color = colorString(); !color.isNull())
        dictionary.insert(u"color"_s, color);
    if (!m_name.isNull())
        dictionary.insert(u"name"_s, m_name);
    return dictionary;
}
