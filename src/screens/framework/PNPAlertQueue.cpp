/*
 * Queues alerts and action sheets in arrival order and passes each answer to the completion of the
 * item at the front. Every change emits the matching signal, so the views re-read the new front
 * item.
 */
#include "PNPAlertQueue.h"

void PNPAlertQueue::showAlert(PNPAlert alert)
{
    m_alerts.append(std::move(alert));
    emit alertsChanged();
}

void PNPAlertQueue::showActionSheet(PNPActionSheet sheet)
{
    m_sheets.append(std::move(sheet));
    emit actionSheetsChanged();
}

void PNPAlertQueue::answerAlert(int buttonIndex)
{
    if (m_alerts.isEmpty())
        return;
    // The alert is removed and the signal sent before its completion runs. An alert the completion
    // shows then joins the back of the queue.
    const PNPAlert alert = m_alerts.takeFirst();
    emit alertsChanged();
    if (alert.completion)
        alert.completion(buttonIndex);
}

void PNPAlertQueue::answerActionSheet(int buttonIndex)
{
    if (m_sheets.isEmpty())
        return;
    const PNPActionSheet sheet = m_sheets.takeFirst();
    emit actionSheetsChanged();
    if (sheet.completion)
        sheet.completion(buttonIndex);
}
