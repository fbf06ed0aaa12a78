#include "PNPBoardPadViewController.h"

#include "PNPBoardColumns.h"
#include "PNPCard.h"
#include "PNPList.h"

void PNPBoardPadViewController::displayCard(PNPCard *card, bool)
{
    m_displayedCard = card;
    emit displayedCardChanged();
}

QString PNPBoardPadViewController::displayedCardName() const
{
    return m_displayedCard ? m_displayedCard->name() : QString();
}

void PNPBoardPadViewController::scrollToList(PNPList *list, bool animated)
{
    m_scrolledToList = list;
    const int index = columns() ? columns()->indexForList(list) : -1;
    if (index >= 0)
        emit scrollRequested(frameForListViewAtIndex(index).x() - padding().left(), animated);
}
