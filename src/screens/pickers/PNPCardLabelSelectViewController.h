#pragma once

#include "PNPCardDetailViewController.h"
#include "PNPLabelView.h"
#include "PNPPickerBackground.h"

#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// Which of the board's six labels the card carries: one row per colour (green, yellow, orange, red,
// purple, blue) with the board's chip for it and a tick when the card has that colour. A tap adds or
// removes the label, online and with the right to change the card only.
class PNPCardLabelSelectViewController : public PNPCardDetailViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made in C++")
    Q_PROPERTY(QVariantList chips READ chips NOTIFY rowsChanged)
    Q_PROPERTY(QList<bool> ticks READ ticks NOTIFY rowsChanged)
    Q_PROPERTY(bool rowsEnabled READ rowsEnabled NOTIFY rowsChanged)
    Q_PROPERTY(QString footerText READ footerText NOTIFY rowsChanged)
    Q_PROPERTY(bool whiteBackground READ hasWhiteBackground CONSTANT)
    Q_PROPERTY(qreal rowHeight READ rowHeight CONSTANT)
    Q_PROPERTY(qreal footerHeight READ footerHeight CONSTANT)
    Q_PROPERTY(QString checkmarkGlyph READ checkmarkGlyph CONSTANT)
    Q_PROPERTY(QString iconFont READ iconFont CONSTANT)
public:
    static constexpr int labelCount = 6;
    static constexpr qreal cellHeight = 44;
    static constexpr qreal footerViewHeight = 44;
    static constexpr qreal chipWidth = 220;
    static constexpr qreal chipHeight = 32;
    static constexpr qreal popoverWidth = 320;

    PNPCardLabelSelectViewController(PNPCard *card, PNPMember *member, QObject *parent = nullptr);

    PNPPickerBackground backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(PNPPickerBackground color) { m_backgroundColor = color; }
    bool hasWhiteBackground() const { return m_backgroundColor == PNPPickerBackground::White; }

    // Row i: the chip of the board's label of colour i (named as the board names it) and its tick.
    QList<PNPLabelView> chipViews() const;
    QVariantList chips() const;
    QList<bool> ticks() const;
    bool rowsEnabled() const;
    // "Tap labels to add or remove them from this card" online, "Offline." offline.
    QString footerText() const;
    static qreal rowHeight() { return cellHeight; }
    static qreal footerHeight() { return footerViewHeight; }
    QString checkmarkGlyph() const;
    QString iconFont() const;

    Q_INVOKABLE void selectRow(int row);
    // The table's content width, and its content height (rows and footer).
    QSizeF preferredContentSize() const override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void reachabilityActuallyChanged() override;

signals:
    void rowsChanged();

private:
    PNPPickerBackground m_backgroundColor = PNPPickerBackground::Unset;
    int m_observation = 0;
};
