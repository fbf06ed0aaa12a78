#pragma once

#include "PNPStoreReference.h"
#include "PNPViewController.h"

#include <QtQml/qqmlregistration.h>

class PNPCard;
class PNPMember;

// The base of the card's sub-screens (description, checklists, attachments, pickers): the card they show
// and the signed-in member whose permissions they follow, both fixed when the screen is made.
class PNPCardDetailViewController : public PNPViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made in C++")
public:
    PNPCard *card() const { return m_card; }
    PNPMember *member() const { return m_member; }

protected:
    PNPCardDetailViewController(PNPCard *card, PNPMember *member, QObject *parent = nullptr);

private:
    PNPStoreReference<PNPCard> m_card;
    PNPStoreReference<PNPMember> m_member;
};
