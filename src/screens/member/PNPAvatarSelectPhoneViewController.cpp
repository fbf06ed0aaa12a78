/*
 * The phone opens the library without an anchor, ignoring the tap point, and closes the picker
 * when there is one.
 */
#include "PNPAvatarSelectPhoneViewController.h"

#include "PNPMediaPicker.h"

void PNPAvatarSelectPhoneViewController::didTapChooseFromLibrary(qreal, qreal)
{
    pickFromLibrary();
}

void PNPAvatarSelectPhoneViewController::dismissImagePicker()
{
    if (PNPMediaPicker *picker = mediaPicker())
        picker->dismiss();
}
