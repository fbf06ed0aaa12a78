#pragma once

#include "PNPLabel.h"

#include <QFont>
#include <QMetaType>
#include <QRectF>

class PNPTextMeasurer;

// One label chip: a bar of the label's colour, 32 x 4 in compact mode, else 22 high with the label's name
// in white. The instance is a chip placed in its strip, as a view draws it.
class PNPLabelView {
    Q_GADGET
    Q_PROPERTY(qreal x READ x CONSTANT)
    Q_PROPERTY(qreal y READ y CONSTANT)
    Q_PROPERTY(qreal width READ width CONSTANT)
    Q_PROPERTY(qreal height READ height CONSTANT)
    Q_PROPERTY(int color READ color CONSTANT)
    Q_PROPERTY(bool renderCompact READ renderCompact CONSTANT)
    Q_PROPERTY(QString text READ text CONSTANT)
    Q_PROPERTY(qreal textInset READ textInset CONSTANT)
public:
    static constexpr qreal compactWidth = 32;
    static constexpr qreal minimumWidth = 44;
    static constexpr qreal textInsetWidth = 6;
    static constexpr qreal maximumTextWidth = 209;

    static qreal labelHeightWithRenderCompact(bool renderCompact) { return renderCompact ? 4 : 22; }
    static QSizeF sizeForLabel(const PNPLabel &label, bool renderCompact, const PNPTextMeasurer &measurer);
    static QRectF rectForLabel(const PNPLabel &label, bool renderCompact, const PNPTextMeasurer &measurer)
    {
        return { QPointF(), sizeForLabel(label, renderCompact, measurer) };
    }
    static QFont labelFont();

    PNPLabelView() = default;
    PNPLabelView(const PNPLabel &label, bool renderCompact, const QRectF &frame)
        : m_label(label)
        , m_renderCompact(renderCompact)
        , m_frame(frame)
    {
    }

    PNPLabel label() const { return m_label; }
    qreal x() const { return m_frame.x(); }
    qreal y() const { return m_frame.y(); }
    qreal width() const { return m_frame.width(); }
    qreal height() const { return m_frame.height(); }
    // A PNPLabelColor; the views colour the chip from it.
    int color() const { return m_label.color(); }
    bool renderCompact() const { return m_renderCompact; }
    // The name, shown only in full mode.
    QString text() const { return m_renderCompact ? QString() : m_label.name(); }
    qreal textInset() const { return textInsetWidth; }

    bool operator==(const PNPLabelView &other) const = default;

private:
    PNPLabel m_label = PNPLabel::labelWithColor(PNPLabelColorNone);
    bool m_renderCompact = false;
    QRectF m_frame;
};

Q_DECLARE_METATYPE(PNPLabelView)
