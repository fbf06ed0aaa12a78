#pragma once

#include "PNPAvatarSelectViewController.h"

#include <QtQml/qqmlregistration.h>

// The phone's avatar screen: the library covers the screen.
class PNPAvatarSelectPhoneViewController : public PNPAvatarSelectViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made in C++")
public:
    using PNPAvatarSelectViewController::PNPAvatarSelectViewController;

    void didTapChooseFromLibrary(qreal x, qreal y) override;

protected:
    void dismissImagePicker() override;
};
