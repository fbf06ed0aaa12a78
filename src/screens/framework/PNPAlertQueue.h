/*
 * Holds two separate first-in, first-out queues, one of alerts and one of action sheets, and shows
 * QML the item at the front of each. Each property reads the first entry and falls back to an
 * empty value, or -1 for the button indexes, when its queue is empty. One signal per queue
 * refreshes all its properties. A view shows the front item while its "showing" property holds and
 * reports the chosen button with answerAlert or answerActionSheet, which removes that item. The
 * two queues do not wait for each other, so an alert and a sheet can both be showing.
 */
#pragma once

#include "PNPActionSheetPresenter.h"
#include "PNPAlertPresenter.h"

#include <QList>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// The alerts and action sheets waiting to be answered, first come first shown. The window's views show
// the current one and answer it; tests do the same without a window.
class PNPAlertQueue : public QObject, public PNPAlertPresenter, public PNPActionSheetPresenter {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made in C++")
    Q_PROPERTY(bool alertShowing READ isAlertShowing NOTIFY alertsChanged)
    Q_PROPERTY(QString alertTitle READ alertTitle NOTIFY alertsChanged)
    Q_PROPERTY(QString alertMessage READ alertMessage NOTIFY alertsChanged)
    Q_PROPERTY(QStringList alertButtons READ alertButtons NOTIFY alertsChanged)
    Q_PROPERTY(bool actionSheetShowing READ isActionSheetShowing NOTIFY actionSheetsChanged)
    Q_PROPERTY(QString actionSheetTitle READ actionSheetTitle NOTIFY actionSheetsChanged)
    Q_PROPERTY(QStringList actionSheetButtons READ actionSheetButtons NOTIFY actionSheetsChanged)
    Q_PROPERTY(int destructiveButtonIndex READ destructiveButtonIndex NOTIFY actionSheetsChanged)
    Q_PROPERTY(int cancelButtonIndex READ cancelButtonIndex NOTIFY actionSheetsChanged)
public:
    using PNPAlertPresenter::showAlert;
    using QObject::QObject;

    void showAlert(PNPAlert alert) override;
    void showActionSheet(PNPActionSheet sheet) override;

    // The whole waiting queue, front first, for reading alerts without a view.
    const QList<PNPAlert> &alerts() const { return m_alerts; }
    bool isAlertShowing() const { return !m_alerts.isEmpty(); }
    // Each getter checks the queue first, because calling first() on an empty QList is not
    // allowed.
    QString alertTitle() const { return isAlertShowing() ? m_alerts.first().title : QString(); }
    QString alertMessage() const { return isAlertShowing() ? m_alerts.first().message : QString(); }
    QStringList alertButtons() const { return isAlertShowing() ? m_alerts.first().buttons : QStringList(); }
    // Closes the current alert with that button, then runs its completion.
    Q_INVOKABLE void answerAlert(int buttonIndex);

    const QList<PNPActionSheet> &actionSheets() const { return m_sheets; }
    bool isActionSheetShowing() const { return !m_sheets.isEmpty(); }
    QString actionSheetTitle() const { return isActionSheetShowing() ? m_sheets.first().title : QString(); }
    QStringList actionSheetButtons() const
    {
        return isActionSheetShowing() ? m_sheets.first().buttons : QStringList();
    }
    int destructiveButtonIndex() const
    {
        return isActionSheetShowing() ? m_sheets.first().destructiveButtonIndex : -1;
    }
    // -1 both when no sheet is waiting and when the front sheet has no cancel button.
    int cancelButtonIndex() const { return isActionSheetShowing() ? m_sheets.first().cancelButtonIndex : -1; }
    Q_INVOKABLE void answerActionSheet(int buttonIndex);

signals:
    void alertsChanged();
    void actionSheetsChanged();

private:
    // Items are added at the back; the one at the front is the one shown and answered.
    QList<PNPAlert> m_alerts;
    QList<PNPActionSheet> m_sheets;
};
