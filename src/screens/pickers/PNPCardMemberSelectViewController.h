#pragma once

#include "PNPCardDetailViewController.h"
#include "PNPPickerBackground.h"

#include <QHash>
#include <QtQml/qqmlregistration.h>

Q_MOC_INCLUDE("PNPCardMemberRowsModel.h")

class PNPCardMemberRowsModel;
class PNPMemberImageView;

// Who is assigned to the card: every member of the card's board, ticked when the card has them. A tap adds
// or removes the member, online and with the right to change the card only; the tick follows at once.
class PNPCardMemberSelectViewController : public PNPCardDetailViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made in C++")
    Q_PROPERTY(PNPCardMemberRowsModel *rows READ rows CONSTANT)
    Q_PROPERTY(bool whiteBackground READ hasWhiteBackground CONSTANT)
    Q_PROPERTY(qreal rowHeight READ rowHeight CONSTANT)
    Q_PROPERTY(QString checkmarkGlyph READ checkmarkGlyph CONSTANT)
    Q_PROPERTY(QString iconFont READ iconFont CONSTANT)
public:
    static constexpr qreal cellHeight = 54;
    static constexpr qreal popoverWidth = 320;

    PNPCardMemberSelectViewController(PNPCard *card, PNPMember *member, QObject *parent = nullptr);

    PNPPickerBackground backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(PNPPickerBackground color) { m_backgroundColor = color; }
    bool hasWhiteBackground() const { return m_backgroundColor == PNPPickerBackground::White; }
    PNPCardMemberRowsModel *rows() const { return m_rows; }
    static qreal rowHeight() { return cellHeight; }
    QString checkmarkGlyph() const;
    QString iconFont() const;

    // The board's members by full name, built on demand and dropped when memberships or members change.
    QList<PNPMember *> cachedSortedMembers();
    // Rows take touches only online and for a member who may change the card.
    bool rowsEnabled() const;

    // A tap on row `row`.
    Q_INVOKABLE void selectRow(int row);
    QSizeF preferredContentSize() const override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void reachabilityActuallyChanged() override;

signals:
    // The view shows the row selected and fades the selection out.
    void rowFlashRequested(int row);
    void preferredContentSizeChanged();

private:
    void reloadRows();
    void membersChanged();

    PNPCardMemberRowsModel *m_rows;
    PNPPickerBackground m_backgroundColor = PNPPickerBackground::Unset;
    QList<PNPMember *> m_cachedSortedMembers;
    bool m_cacheValid = false;
    QHash<QString, PNPMemberImageView *> m_pictures; // by member identifier
    int m_selectedRow = -1;
    QList<int> m_observations;
};
