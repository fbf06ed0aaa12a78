/*
 * Backs the tablet's due-date popover: the picker starts at the card's due date or the next UTC
 * midnight, picker moves are kept in UTC, and Save or Remove writes the card, sends the update,
 * saves the store and asks the delegate to close the popover.
 */
#include "PNPCardDueDatePadViewController.h"

#include "PNPCard.h"
#include "PNPInternalInconsistencyException.h"
#include "PNPManagedObjectContext.h"
#include "PNPScreenClock.h"
#include "PNPScreenContext.h"
#include "PNPScreensLogging.h"
#include "PNPinloom.h"

PNPCardDueDatePadViewController::PNPCardDueDatePadViewController(PNPCard *card, QObject *parent)
    : PNPViewController(parent)
    , m_card(card)
{
}

QDateTime PNPCardDueDatePadViewController::nextMidnightUtc(const QDateTime &now)
{
    constexpr qint64 day = 86400;
    // Any fraction of a second counts as a whole second, so an instant just after midnight moves
    // to the next one.
    const qint64 seconds = now.toSecsSinceEpoch() + (now.time().msec() > 0 ? 1 : 0);
    // Rounds up to whole days: 1970-01-02 00:00:00.000 gives 86400 seconds and stays; with 500 ms
    // it gives 86401 and moves to 1970-01-03.
    const qint64 days = seconds / day + (seconds % day > 0 ? 1 : 0);
    return QDateTime::fromSecsSinceEpoch(days * day, Qt::UTC);
}

void PNPCardDueDatePadViewController::viewWillAppear(bool animated)
{
    // The card is required here; a popover shown for a card no longer held throws.
    if (!m_card)
        throw PNPInternalInconsistencyException(QStringLiteral("self.card"));
    PNPViewController::viewWillAppear(animated);
    const QDateTime due = m_card->due();
    // The fallback reads the screen context's clock.
    m_pickerDate = due.isValid() ? due : nextMidnightUtc(PNPScreenContext::shared().clock->now());
    emit pickerDateChanged();
}

void PNPCardDueDatePadViewController::setPickerDate(int year, int month, int day, int hour, int minute)
{
    // The picker's fields are local time; an impossible date such as February 30 is ignored.
    const QDateTime date(QDate(year, month, day), QTime(hour, minute), Qt::LocalTime);
    if (!date.isValid())
        return;
    // Kept in UTC, as the card's due date is.
    m_pickerDate = date.toUTC();
    emit pickerDateChanged();
}

void PNPCardDueDatePadViewController::saveDueDate()
{
    writeDue(m_pickerDate);
}

void PNPCardDueDatePadViewController::clearDueDate()
{
    // An invalid date means no due date.
    writeDue(QDateTime());
}

void PNPCardDueDatePadViewController::writeDue(const QDateTime &due)
{
    // If the card is gone nothing is written, but the popover is still asked to close.
    if (PNPCard *card = m_card) {
        card->setDueAndBadge(due);
        // The update carries the fields changed since the last save, so it goes out before the save.
        pinloom()->updateCard(card, this, {}, handleErrorBlock());
        QString error;
        // A failed save is only logged; the update request has already gone.
        if (!PNPManagedObjectContext::current()->save(&error))
            qCWarning(lcScreens, "Couldn't save: %s", qUtf8Printable(error));
    }
    // The delegate is held weakly and may no longer exist.
    if (m_delegate)
        m_delegate->shouldDismissCardDueDateViewController(this);
}
