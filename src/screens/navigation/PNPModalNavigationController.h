#pragma once

#include "PNPNavigationController.h"
#include "PNPWeakDelegate.h"

#include <QtQml/qqmlregistration.h>

class PNPModalNavigationController;

// Handles the close button instead of the container.
class PNPModalNavigationControllerDelegate {
public:
    virtual ~PNPModalNavigationControllerDelegate() = default;
    virtual void modalNavigationControllerDidTapDismiss(PNPModalNavigationController *container) = 0;
};

// A navigation container presented modally whose root screen gets a close button: the close button tells
// the modal delegate when there is one, and otherwise dismisses the container, animated. `style` 1 asks
// for a white bar, 0 (the default) a grey one.
class PNPModalNavigationController : public PNPNavigationController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made in C++")
    Q_PROPERTY(int style READ style CONSTANT)
public:
    explicit PNPModalNavigationController(
        PNPViewController *rootViewController, int style = 0, QObject *parent = nullptr);

    int style() const { return m_style; }

    template <class Delegate> void setModalDelegate(Delegate *delegate) { m_modalDelegate.set(delegate); }

    bool showsCloseButton() const override { return true; }
    void didTapCloseButton() override;

private:
    int m_style;
    PNPWeakDelegate<PNPModalNavigationControllerDelegate> m_modalDelegate;
};
