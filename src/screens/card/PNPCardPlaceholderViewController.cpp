/*
 * Fills the placeholder card screen: its title and list line come from the stored card, and
 * closing only asks the delegate, when one is set, to dismiss it.
 */
#include "PNPCardPlaceholderViewController.h"

#include "PNPCard.h"
#include "PNPCardViewControllerDelegate.h"
#include "PNPList.h"

using namespace Qt::Literals::StringLiterals;

PNPCardPlaceholderViewController::PNPCardPlaceholderViewController(
    PNPCard *card, PNPMember *member, QObject *parent)
    : PNPViewController(parent)
    , m_card(card)
    , m_member(member)
{
    setTitle(cardName());
    setHidesBackButton(true);
}

QString PNPCardPlaceholderViewController::cardName() const
{
    return m_card ? m_card->name() : QString();
}

QString PNPCardPlaceholderViewController::listName() const
{
    // Empty when the card or its list is absent.
    return m_card && m_card->list() ? u"In list: %1"_s.arg(m_card->list()->name()) : QString();
}

QString PNPCardPlaceholderViewController::closeButtonTitle()
{
    return u"Close"_s;
}

void PNPCardPlaceholderViewController::close()
{
    // Without a delegate the tap does nothing.
    if (m_delegate)
        m_delegate->shouldDismissCardViewController(this);
}
