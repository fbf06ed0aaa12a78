#pragma once

#include "PNPStoreReference.h"
#include "PNPViewController.h"

#include <QtQml/qqmlregistration.h>

#include <functional>

class PNPChecklist;

// The tablet's menu of one checklist, in a popover: a "Slide to Delete" control.
class PNPChecklistMenuViewController : public PNPViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made in C++")
    Q_PROPERTY(QString deleteSliderTitle READ deleteSliderTitle CONSTANT)
    Q_PROPERTY(qreal inset MEMBER menuInset CONSTANT)
public:
    static constexpr qreal menuInset = 10;
    static constexpr qreal width = 280;
    static constexpr qreal controlHeight = 44;

    // `onDelete` runs when the slider confirms.
    PNPChecklistMenuViewController(
        PNPChecklist *checklist, std::function<void()> onDelete, QObject *parent = nullptr);

    PNPChecklist *checklist() const { return m_checklist; }
    // The slide-to-confirm control reached its end.
    Q_INVOKABLE void didSlideToDelete();
    static QString deleteSliderTitle() { return QStringLiteral("Slide to Delete"); }
    QSizeF preferredContentSize() const override { return { width, controlHeight + 2 * menuInset }; }

private:
    PNPStoreReference<PNPChecklist> m_checklist;
    std::function<void()> m_onDelete;
};
