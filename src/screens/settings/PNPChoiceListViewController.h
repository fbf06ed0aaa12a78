#pragma once

#include "PNPChoiceListModel.h"
#include "PNPViewController.h"

#include <QtQml/qqmlregistration.h>

#include <functional>

// A plain list pushed by a form to choose one value: the rows with a check mark on the current one.
// Choosing a row tells the form, which changes what it must and closes the list.
class PNPChoiceListViewController : public PNPViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made in C++")
    Q_PROPERTY(PNPChoiceListModel *rows READ rows CONSTANT)
    Q_PROPERTY(qreal rowHeight READ rowHeight CONSTANT)
public:
    static constexpr qreal popoverWidth = 320;

    PNPChoiceListViewController(const QString &title, const QList<PNPChoiceListModel::Row> &rows,
        std::function<void(int row)> chosen, QObject *parent = nullptr);

    PNPChoiceListModel *rows() const { return m_rows; }
    // Rows of one height (0, the default: each as high as its texts); a popover is then as high as its rows.
    qreal rowHeight() const { return m_rowHeight; }
    void setRowHeight(qreal height) { m_rowHeight = height; }
    QSizeF preferredContentSize() const override;
    Q_INVOKABLE void didSelectRow(int row);
    // The form no longer listens (it reloaded or went away); choosing does nothing then.
    void detach() { m_chosen = {}; }

private:
    PNPChoiceListModel *m_rows;
    qreal m_rowHeight = 0;
    std::function<void(int)> m_chosen;
};
