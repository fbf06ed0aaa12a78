/*
 * Stores the card and the signed-in member that every card sub-screen shares.
 */
#include "PNPCardDetailViewController.h"

#include "PNPCard.h"
#include "PNPMember.h"

PNPCardDetailViewController::PNPCardDetailViewController(PNPCard *card, PNPMember *member, QObject *parent)
    : PNPViewController(parent)
    , m_card(card)
    , m_member(member)
{
}
