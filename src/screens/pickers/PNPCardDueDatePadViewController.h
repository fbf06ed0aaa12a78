#pragma once

#include "PNPCardDueDateViewControllerDelegate.h"
#include "PNPStoreReference.h"
#include "PNPViewController.h"
#include "PNPWeakDelegate.h"

#include <QDateTime>
#include <QtQml/qqmlregistration.h>

class PNPCard;

// The tablet's due-date popover: a picker that starts at the card's due date (or the next midnight in
// universal time), and Save and Remove buttons that write at once and ask the owner to close it.
class PNPCardDueDatePadViewController : public PNPViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made in C++")
    Q_PROPERTY(int year READ year NOTIFY pickerDateChanged)
    Q_PROPERTY(int month READ month NOTIFY pickerDateChanged)
    Q_PROPERTY(int day READ day NOTIFY pickerDateChanged)
    Q_PROPERTY(int hour READ hour NOTIFY pickerDateChanged)
    Q_PROPERTY(int minute READ minute NOTIFY pickerDateChanged)
    Q_PROPERTY(QString saveButtonTitle READ saveButtonTitle CONSTANT)
    Q_PROPERTY(QString clearButtonTitle READ clearButtonTitle CONSTANT)
public:
    explicit PNPCardDueDatePadViewController(PNPCard *card, QObject *parent = nullptr);

    template <class Delegate> void setDelegate(Delegate *delegate) { m_delegate.set(delegate); }

    // ceiling(seconds since 1970 / 86400) x 86400: an instant exactly at midnight stays.
    static QDateTime nextMidnightUtc(const QDateTime &now);

    QDateTime pickerDate() const { return m_pickerDate; }
    int year() const { return m_pickerDate.toLocalTime().date().year(); }
    int month() const { return m_pickerDate.toLocalTime().date().month(); }
    int day() const { return m_pickerDate.toLocalTime().date().day(); }
    int hour() const { return m_pickerDate.toLocalTime().time().hour(); }
    int minute() const { return m_pickerDate.toLocalTime().time().minute(); }
    static QString saveButtonTitle() { return QStringLiteral("Save"); }
    static QString clearButtonTitle() { return QStringLiteral("Remove"); }

    // The picker moved (local time).
    Q_INVOKABLE void setPickerDate(int year, int month, int day, int hour, int minute);
    Q_INVOKABLE void saveDueDate();
    Q_INVOKABLE void clearDueDate();

    QSizeF preferredContentSize() const override { return { 320, 420 }; }
    void viewWillAppear(bool animated) override;

signals:
    void pickerDateChanged();

private:
    void writeDue(const QDateTime &due);

    PNPStoreReference<PNPCard> m_card;
    PNPWeakDelegate<PNPCardDueDateViewControllerDelegate> m_delegate;
    QDateTime m_pickerDate;
};
