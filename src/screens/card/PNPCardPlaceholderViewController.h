#pragma once

#include "PNPCardViewController.h"
#include "PNPStoreReference.h"
#include "PNPViewController.h"
#include "PNPWeakDelegate.h"

#include <QtQml/qqmlregistration.h>

class PNPCardViewControllerDelegate;

// The card screen the board opens until the card's own screens exist: the card's name and list, and a way
// to close it, which the delegate carries out.
class PNPCardPlaceholderViewController : public PNPViewController, public PNPCardViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made in C++")
    Q_PROPERTY(QString cardName READ cardName CONSTANT)
    Q_PROPERTY(QString listName READ listName CONSTANT)
    Q_PROPERTY(QString closeButtonTitle READ closeButtonTitle CONSTANT)
public:
    PNPCardPlaceholderViewController(PNPCard *card, PNPMember *member, QObject *parent = nullptr);

    template <class Delegate> void setDelegate(Delegate *delegate) { m_delegate.set(delegate); }

    PNPCard *card() const override { return m_card; }
    PNPMember *member() const override { return m_member; }
    PNPViewController *cardScreen() override { return this; }
    void didCreateAction(PNPAction *) override { }
    void didChangeAction(PNPAction *) override { }

    QString cardName() const;
    QString listName() const;
    static QString closeButtonTitle();
    Q_INVOKABLE void close();

private:
    PNPStoreReference<PNPCard> m_card;
    PNPStoreReference<PNPMember> m_member;
    PNPWeakDelegate<PNPCardViewControllerDelegate> m_delegate;
};
