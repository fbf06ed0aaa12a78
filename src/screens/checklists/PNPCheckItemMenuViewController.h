#pragma once

#include "PNPStoreReference.h"
#include "PNPViewController.h"

#include <QtQml/qqmlregistration.h>

#include <functional>

class PNPChecklistItem;

// The tablet's menu of one check item, in a popover: a "Slide to Delete" control and a button that turns
// the item into a card.
class PNPCheckItemMenuViewController : public PNPViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made in C++")
    Q_PROPERTY(QString deleteSliderTitle READ deleteSliderTitle CONSTANT)
    Q_PROPERTY(QString convertButtonTitle READ convertButtonTitle CONSTANT)
    Q_PROPERTY(qreal inset MEMBER menuInset CONSTANT)
public:
    static constexpr qreal menuInset = 10;
    static constexpr qreal width = 280;
    static constexpr qreal controlHeight = 44;

    PNPCheckItemMenuViewController(PNPChecklistItem *item, std::function<void()> onDelete,
        std::function<void()> onConvert, QObject *parent = nullptr);

    PNPChecklistItem *checkItem() const { return m_item; }
    // The slide-to-confirm control reached its end.
    Q_INVOKABLE void didSlideToDelete();
    static QString deleteSliderTitle() { return QStringLiteral("Slide to Delete"); }
    static QString convertButtonTitle() { return QStringLiteral("Convert to Card"); }
    Q_INVOKABLE void didTapConvertButton();
    QSizeF preferredContentSize() const override { return { width, 2 * controlHeight + 3 * menuInset }; }

private:
    PNPStoreReference<PNPChecklistItem> m_item;
    std::function<void()> m_onDelete;
    std::function<void()> m_onConvert;
};
