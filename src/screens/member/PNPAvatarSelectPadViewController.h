#pragma once

#include "PNPAvatarSelectViewController.h"

#include <QRectF>
#include <QtQml/qqmlregistration.h>

// The tablet's avatar screen: the library opens in a popover pointing at its button, which it remembers
// so that the popover can be shown again after a rotation.
class PNPAvatarSelectPadViewController : public PNPAvatarSelectViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made in C++")
    Q_PROPERTY(QRectF pickerAnchor READ pickerAnchor NOTIFY pickerAnchorChanged)
public:
    using PNPAvatarSelectViewController::PNPAvatarSelectViewController;

    void didTapChooseFromLibrary(qreal x, qreal y) override;
    QRectF pickerAnchor() const { return m_pickerAnchor; }
    int pickerArrowDirections() const { return m_pickerArrowDirections; }

signals:
    void pickerAnchorChanged();

protected:
    void dismissImagePicker() override;

private:
    QRectF m_pickerAnchor;
    int m_pickerArrowDirections = 0;
};
