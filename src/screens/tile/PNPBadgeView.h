#pragma once

#include "PNPBadge.h"

#include <QFont>
#include <QMetaType>
#include <QRectF>
#include <QtQml/qqmlregistration.h>

class PNPTextMeasurer;

// One badge chip: its icon 16 wide at the chip's padding, then its text inset 3 on each side, on a
// background whose look follows the badge's state. The instance is a chip placed in its strip, as a view
// draws it.
class PNPBadgeView {
    Q_GADGET
    Q_PROPERTY(qreal x READ x CONSTANT)
    Q_PROPERTY(qreal y READ y CONSTANT)
    Q_PROPERTY(qreal width READ width CONSTANT)
    Q_PROPERTY(qreal height READ height CONSTANT)
    Q_PROPERTY(qreal padding READ padding CONSTANT)
    Q_PROPERTY(QString text READ text CONSTANT)
    Q_PROPERTY(Look look READ look CONSTANT)
    Q_PROPERTY(QString iconName READ iconName CONSTANT)
    Q_PROPERTY(QString iconGlyph READ iconGlyph CONSTANT)
public:
    // The background and text colour of a chip, first match wins: a complete checklist, way overdue,
    // overdue, due soon, a vote of the viewing member, else plain (the only two with grey text).
    enum class Look { Plain, MemberVoted, Complete, WayOverdue, Overdue, DueSoon };
    Q_ENUM(Look)

    static constexpr qreal iconWidth = 16;
    static constexpr qreal textInset = 3;

    // Width: twice the padding, the text's width (within the constraint) with its insets rounded up, and
    // the icon; height: the constraint's, rounded up.
    static QSizeF sizeForBadgeWithText(
        const QString &text, const QSizeF &constraint, qreal padding, const PNPTextMeasurer &measurer);
    static QSizeF sizeForBadge(
        const PNPBadge &badge, const QSizeF &constraint, qreal padding, const PNPTextMeasurer &measurer)
    {
        return sizeForBadgeWithText(badge.text(), constraint, padding, measurer);
    }
    static QFont badgeFont();
    static Look lookForBadge(const PNPBadge &badge);
    // The artwork name of the badge's icon ("attachment-grey.png", "due-date-white.png", ...).
    static QString iconNameForBadge(const PNPBadge &badge);

    PNPBadgeView() = default;
    PNPBadgeView(const PNPBadge &badge, qreal padding, const QRectF &frame)
        : m_badge(badge)
        , m_padding(padding)
        , m_frame(frame)
    {
    }

    PNPBadge badge() const { return m_badge; }
    qreal x() const { return m_frame.x(); }
    qreal y() const { return m_frame.y(); }
    qreal width() const { return m_frame.width(); }
    qreal height() const { return m_frame.height(); }
    qreal padding() const { return m_padding; }
    QString text() const { return m_badge.text(); }
    Look look() const { return lookForBadge(m_badge); }
    QString iconName() const { return iconNameForBadge(m_badge); }
    QString iconGlyph() const;

    bool operator==(const PNPBadgeView &other) const = default;

private:
    PNPBadge m_badge;
    qreal m_padding = 0;
    QRectF m_frame;
};

Q_DECLARE_METATYPE(PNPBadgeView)

// The looks, for the views: PNPBadgeView.Complete and so on.
namespace PNPBadgeViewLooks {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(PNPBadgeView)
QML_NAMED_ELEMENT(PNPBadgeView)
} // namespace PNPBadgeViewLooks
