/*
 * Builds a chooser screen whose model is owned by the screen and whose callback reports the chosen
 * row's index to the form that made it.
 */
#include "PNPChoiceListViewController.h"

PNPChoiceListViewController::PNPChoiceListViewController(const QString &title,
    const QList<PNPChoiceListModel::Row> &rows, std::function<void(int)> chosen, QObject *parent)
    : PNPViewController(parent)
    , m_rows(new PNPChoiceListModel(this))
    , m_chosen(std::move(chosen))
{
    setTitle(title);
    m_rows->setRows(rows);
}

void PNPChoiceListViewController::didSelectRow(int row)
{
    // Taps outside the rows, or taps after detach cleared the callback, do nothing.
    if (row < 0 || row >= m_rows->rowCount() || !m_chosen)
        return;
    // The callback runs from a copy, so it stays alive even if it detaches or replaces m_chosen
    // while it runs.
    const auto chosen = m_chosen;
    chosen(row);
}

QSizeF PNPChoiceListViewController::preferredContentSize() const
{
    if (m_rowHeight <= 0)
        return {};
    return { popoverWidth, m_rowHeight * m_rows->rowCount() };
}
