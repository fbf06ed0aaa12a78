#pragma once

#include "PNPAvatarSelectViewController.h"

// The phone's avatar screen: the library covers the screen.
class PNPAvatarSelectPhoneViewController : public PNPAvatarSelectViewController {
    Q_OBJECT
public:
    using PNPAvatarSelectViewController::PNPAvatarSelectViewController;

    void didTapChooseFromLibrary(qreal x, qreal y) override;

protected:
    void dismissImagePicker() override;
};
