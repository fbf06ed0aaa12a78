#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

#include <optional>

// The font of a run: a family at a size in points, regular or bold.
struct PNPTextFont {
    QString family;
    double pointSize = 0;
    bool bold = false;

    bool operator==(const PNPTextFont &other) const = default;
};

// An sRGB colour with 8-bit components.
struct PNPTextColor {
    int red = 0;
    int green = 0;
    int blue = 0;
    int alpha = 255;

    bool operator==(const PNPTextColor &other) const = default;
};

// The attributes of a run of styled text; an absent attribute is not set on the run. The store keeps the
// font, colours, kern, stroke width, ligature and superscript; underline style and paragraph alignment
// are for display only and are not stored.
struct PNPTextAttributes {
    std::optional<PNPTextFont> font;
    std::optional<bool> foregroundColorFromContext;
    std::optional<float> kern;
    std::optional<float> strokeWidth;
    std::optional<qint64> ligature;
    std::optional<qint64> superscript;
    std::optional<PNPTextColor> foregroundColor;
    std::optional<PNPTextColor> strokeColor;
    std::optional<PNPTextColor> underlineColor;
    std::optional<qint64> underlineStyle;
    std::optional<qint64> paragraphAlignment;

    // Sets every attribute that `other` has, keeping the rest.
    void add(const PNPTextAttributes &other);
    bool operator==(const PNPTextAttributes &other) const = default;
};

// Text with runs of attributes, for action sentences and comments. Indexes and lengths count UTF-16
// code units, as QString does.
class PNPAttributedString {
public:
    // A maximal stretch of text with identical attributes.
    struct Run {
        qsizetype location = 0;
        qsizetype length = 0;
        PNPTextAttributes attributes;

        bool operator==(const Run &other) const = default;
    };

    PNPAttributedString() = default;
    explicit PNPAttributedString(const QString &string, const PNPTextAttributes &attributes = {});

    QString string() const { return m_string; }
    qsizetype length() const { return m_string.size(); }
    bool isEmpty() const { return m_string.isEmpty(); }

    // The runs in text order; together they cover the whole text (none for an empty text).
    QList<Run> runs() const { return m_runs; }
    // The attributes at the index, with the run they belong to; empty attributes outside the text.
    PNPTextAttributes attributesAtIndex(
        qsizetype index, qsizetype *runLocation = nullptr, qsizetype *runLength = nullptr) const;

    // Adds the attributes to the range (clipped to the text), keeping other attributes there.
    void addAttributes(const PNPTextAttributes &attributes, qsizetype location, qsizetype length);

    // HTML for a rich-text label: every character of the text is escaped; fonts, bold, colours,
    // underlines and superscripts become inline styles.
    QString toHtml() const;

    // Registers the store's "NSAttributedStringValueTransformer" (AttributedStringCoderHelper) for the
    // styled-text attributes; call it once before the store is opened.
    static void registerValueTransformer();

    bool operator==(const PNPAttributedString &other) const = default;

private:
    void coalesceRuns();

    QString m_string;
    QList<Run> m_runs;
};

Q_DECLARE_METATYPE(PNPAttributedString)
