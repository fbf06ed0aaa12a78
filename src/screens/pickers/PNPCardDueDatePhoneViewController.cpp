/*
 * Backs the phone's due-date screen. The chosen date lives in m_date, in UTC or invalid for none,
 * and starts at the card's due date or a proposal; picker moves and clearing change only m_date
 * while online. viewWillDisappear writes m_date to the card, sends the update and saves when it
 * differs. From the first appearance a change to the card's due date elsewhere replaces m_date,
 * and reachability changes are re-emitted for the offline bindings.
 */
#include "PNPCardDueDatePhoneViewController.h"

#include "PNPCard.h"
#include "PNPCardPickers.h"
#include "PNPManagedObjectContext.h"
#include "PNPNavigationController.h"
#include "PNPObjectChange.h"
#include "PNPRelativeDateFormatter.h"
#include "PNPScreenClock.h"
#include "PNPScreenContext.h"
#include "PNPScreensLogging.h"
#include "PNPinloom.h"

#include <QCalendar>

PNPCardDueDatePhoneViewController::PNPCardDueDatePhoneViewController(
    PNPCard *card, PNPMember *member, QObject *parent)
    : PNPCardDetailViewController(card, member, parent)
{
    setTitle(QStringLiteral("Due Date"));
}

QDateTime PNPCardDueDatePhoneViewController::proposedDueDate(const QDateTime &now)
{
    // Today's date is read and rebuilt in the Gregorian calendar whatever the locale's calendar.
    const QCalendar gregorian(QCalendar::System::Gregorian);
    const QDateTime local = now.toLocalTime();
    const QCalendar::YearMonthDay today = gregorian.partsFromDate(local.date());
    // Rounds the minute up to a multiple of five: 57 gives (57+4)/5*5 = 60, 55 gives 59/5*5 = 55.
    const int minute = (local.time().minute() + minuteInterval - 1) / minuteInterval * minuteInterval;
    // Built from the parts, the day after today; 60 minutes carry into the next hour.
    const QDate tomorrow = gregorian.dateFromParts(today).addDays(1);
    // Starting at the whole hour and adding the minutes lets 60 carry: 10:57 gives tomorrow 10:00
    // plus 3600 seconds, 11:00; 23:57 gives midnight the day after. Seconds are dropped.
    return QDateTime(tomorrow, QTime(local.time().hour(), 0), Qt::LocalTime).addSecs(qint64(minute) * 60);
}

QDateTime PNPCardDueDatePhoneViewController::now() const
{
    return PNPScreenContext::shared().clock->now();
}

QDateTime PNPCardDueDatePhoneViewController::localDate() const
{
    // Without a date the picker shows a proposal worked out again from the clock on each read.
    return (m_date.isValid() ? m_date : proposedDueDate(now())).toLocalTime();
}

QString PNPCardDueDatePhoneViewController::relativeTimeText() const
{
    if (!m_date.isValid())
        return QStringLiteral("No due date");
    // The phrase is relative to the clock's current time.
    return QStringLiteral("Due %1").arg(PNPRelativeDateFormatter::stringForDate(m_date, now()));
}

void PNPCardDueDatePhoneViewController::setDate(const QDateTime &date)
{
    m_date = date;
    emit dateChanged();
}

void PNPCardDueDatePhoneViewController::viewDidLoad()
{
    PNPCardDetailViewController::viewDidLoad();
    // Without a card the screen starts at the proposal.
    const QDateTime due = card() ? card()->due() : QDateTime();
    setDate(due.isValid() ? due : proposedDueDate(now()));
    // Emitted so the offline bindings are read once the view has loaded.
    emit offlineStateChanged();
}

void PNPCardDueDatePhoneViewController::viewWillAppear(bool animated)
{
    PNPCardDetailViewController::viewWillAppear(animated);
    PNPCardPickers::showBarWhenPushed(this);
}

void PNPCardDueDatePhoneViewController::viewDidAppear(bool animated)
{
    PNPCardDetailViewController::viewDidAppear(animated);
    PNPCard *shown = card();
    // Observes only once, however often the screen appears.
    if (!shown || m_observation)
        return;
    // From now on a due date set elsewhere (another device) shows here.
    m_observation = shown->managedObjectContext()->observe(
        shown, QStringLiteral("due"), this, [this](const PNPObjectChange &) {
            // A due date cleared elsewhere makes m_date invalid; a card no longer held is ignored.
            if (PNPCard *shown = card())
                setDate(shown->due());
        });
}

void PNPCardDueDatePhoneViewController::reachabilityActuallyChanged()
{
    emit offlineStateChanged();
}

void PNPCardDueDatePhoneViewController::didChangeDueDate(int year, int month, int day, int hour, int minute)
{
    // The picker's fields are local time; an impossible date becomes invalid and is ignored below.
    didChangeDueDate(QDateTime(QDate(year, month, day), QTime(hour, minute), Qt::LocalTime));
}

void PNPCardDueDatePhoneViewController::didChangeDueDate(const QDateTime &date)
{
    // Offline, picker moves are ignored, matching the disabled picker.
    if (offline() || !date.isValid())
        return;
    // Stored in UTC so it compares with the card's due date on leaving.
    setDate(date.toUTC());
}

void PNPCardDueDatePhoneViewController::didTapClearButton()
{
    if (offline())
        return;
    // The cleared date is written by viewWillDisappear when the pop takes the screen away.
    setDate(QDateTime());
    if (PNPNavigationController *container = navigationController())
        container->popViewControllerAnimated(true);
}

void PNPCardDueDatePhoneViewController::viewWillDisappear(bool animated)
{
    PNPCardDetailViewController::viewWillDisappear(animated);
    PNPCard *shown = card();
    // Offline, or with the card gone, nothing is written.
    if (offline() || !shown)
        return;
    const QDateTime due = shown->due();
    // Unchanged when both are invalid, or both valid and equal; then no request or save is made.
    if (due.isValid() == m_date.isValid() && (!due.isValid() || due == m_date))
        return;
    shown->setDueAndBadge(m_date);
    // The update carries the fields changed since the last save, so it goes out before the save.
    pinloom()->updateCard(shown, this, {}, handleErrorBlock());
    QString error;
    // A failed save is only logged; the update request has already gone.
    if (!PNPManagedObjectContext::current()->save(&error))
        qCWarning(lcScreens, "Couldn't save: %s", qUtf8Printable(error));
}
