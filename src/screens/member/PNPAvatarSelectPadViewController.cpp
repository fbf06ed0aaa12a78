/*
 * Anchors the tablet's library popover at the tapped point, pointing any way, and clears that
 * anchor when the picker closes.
 */
#include "PNPAvatarSelectPadViewController.h"

#include "PNPMediaPicker.h"
#include "PNPScreenPresenter.h"

void PNPAvatarSelectPadViewController::didTapChooseFromLibrary(qreal x, qreal y)
{
    m_pickerAnchor = QRectF(x, y, 1, 1);
    m_pickerArrowDirections = ArrowAny;
    emit pickerAnchorChanged();
    pickFromLibrary();
}

void PNPAvatarSelectPadViewController::dismissImagePicker()
{
    if (PNPMediaPicker *picker = mediaPicker())
        picker->dismiss();
    // Back to an empty anchor and no arrow directions, as before any tap.
    m_pickerAnchor = QRectF();
    m_pickerArrowDirections = 0;
    emit pickerAnchorChanged();
}
