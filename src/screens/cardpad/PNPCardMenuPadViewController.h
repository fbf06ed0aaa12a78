#pragma once

#include "PNPViewController.h"
#include "PNPWeakDelegate.h"

#include <QtQml/qqmlregistration.h>

class PNPCardMenuPadViewController;

// What the tablet card menu asks of the card screen that opened it.
class PNPCardMenuPadViewControllerDelegate {
public:
    virtual ~PNPCardMenuPadViewControllerDelegate() = default;
    virtual void cardMenuDidRequestArchive(PNPCardMenuPadViewController *menu) = 0;
    virtual void cardMenuDidRequestDelete(PNPCardMenuPadViewController *menu) = 0;
};

// The tablet card screen's menu popover (320 x 118): an archive button over "Slide to delete", which
// deletes without asking again once slid to its end.
class PNPCardMenuPadViewController : public PNPViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made in C++")
    Q_PROPERTY(QString archiveButtonTitle READ archiveButtonTitle CONSTANT)
    Q_PROPERTY(QString slideToDeleteText READ slideToDeleteText CONSTANT)
public:
    using PNPViewController::PNPViewController;

    template <class Delegate> void setDelegate(Delegate *delegate) { m_delegate.set(delegate); }

    QString archiveButtonTitle() const { return QStringLiteral("Archive"); }
    QString slideToDeleteText() const { return QStringLiteral("Slide to delete"); }
    QSizeF preferredContentSize() const override { return { 320, 118 }; }

    Q_INVOKABLE void didTapArchiveButton();
    // The slider reached its end.
    Q_INVOKABLE void didSlideToDelete();

private:
    PNPWeakDelegate<PNPCardMenuPadViewControllerDelegate> m_delegate;
};
