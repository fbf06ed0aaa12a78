#pragma once

#include "PNPCardDetailViewController.h"

#include <QDateTime>
#include <QtQml/qqmlregistration.h>

// The phone's due-date screen: a date and time picker, the due date in relative words, a clear button and
// an offline notice. Without a due date it proposes tomorrow at the next five minutes. The chosen date is
// written when the screen leaves (only online, and only when it differs from the card's), so that leaving
// from here, even by closing the card, keeps what was chosen; clearing leaves at once without a date.
class PNPCardDueDatePhoneViewController : public PNPCardDetailViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made in C++")
    Q_PROPERTY(QDateTime date READ date NOTIFY dateChanged)
    Q_PROPERTY(bool hasDate READ hasDate NOTIFY dateChanged)
    Q_PROPERTY(int year READ year NOTIFY dateChanged)
    Q_PROPERTY(int month READ month NOTIFY dateChanged)
    Q_PROPERTY(int day READ day NOTIFY dateChanged)
    Q_PROPERTY(int hour READ hour NOTIFY dateChanged)
    Q_PROPERTY(int minute READ minute NOTIFY dateChanged)
    Q_PROPERTY(QString relativeTimeText READ relativeTimeText NOTIFY dateChanged)
    Q_PROPERTY(bool clearButtonShown READ isClearButtonShown NOTIFY offlineStateChanged)
    Q_PROPERTY(bool pickerEnabled READ isPickerEnabled NOTIFY offlineStateChanged)
    Q_PROPERTY(bool offlineLabelShown READ isOfflineLabelShown NOTIFY offlineStateChanged)
    Q_PROPERTY(QString offlineText READ offlineText CONSTANT)
    Q_PROPERTY(QString clearButtonTitle READ clearButtonTitle CONSTANT)
    Q_PROPERTY(int minuteStep READ minuteStep CONSTANT)
public:
    static constexpr int minuteInterval = 5;

    PNPCardDueDatePhoneViewController(PNPCard *card, PNPMember *member, QObject *parent = nullptr);

    // Tomorrow at the next multiple of five minutes, in the calendar's local time: 10:57 gives 11:00
    // tomorrow, 10:55 stays 10:55.
    static QDateTime proposedDueDate(const QDateTime &now);

    // The chosen due date; invalid for none.
    QDateTime date() const { return m_date; }
    bool hasDate() const { return m_date.isValid(); }
    // The picker's fields, in local time.
    int year() const { return localDate().date().year(); }
    int month() const { return localDate().date().month(); }
    int day() const { return localDate().date().day(); }
    int hour() const { return localDate().time().hour(); }
    int minute() const { return localDate().time().minute(); }
    // "Due <relative phrase>", or "No due date".
    QString relativeTimeText() const;
    bool isClearButtonShown() const { return online(); }
    bool isPickerEnabled() const { return online(); }
    bool isOfflineLabelShown() const { return offline(); }
    static QString offlineText()
    {
        return QStringLiteral("You are offline. The due date can be changed once you are back online.");
    }
    static QString clearButtonTitle() { return QStringLiteral("Remove Due Date"); }
    static int minuteStep() { return minuteInterval; }

    // The picker moved to this date and time (local time).
    Q_INVOKABLE void didChangeDueDate(int year, int month, int day, int hour, int minute);
    void didChangeDueDate(const QDateTime &date);
    Q_INVOKABLE void didTapClearButton();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void reachabilityActuallyChanged() override;

signals:
    void dateChanged();
    void offlineStateChanged();

private:
    QDateTime localDate() const;
    QDateTime now() const;
    void setDate(const QDateTime &date);

    QDateTime m_date;
    int m_observation = 0;
};
