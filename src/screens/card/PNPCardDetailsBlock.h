#pragma once

#include "PNPCardDetailRow.h"
#include "PNPLabelView.h"
#include "PNPListModel.h"
#include "PNPStoreReference.h"

#include <QHash>
#include <QList>
#include <QtQml/qqmlregistration.h>

#include <functional>

class PNPCard;
class PNPMember;
class PNPMemberImageView;

// The details block of the phone card screen: the five detail rows, rows with content first; collapsed, only
// those count towards its height; the toggle button while some row has no content; the dashed placeholder
// before the first appearance or when collapsed with nothing to show. The rows' texts, progress and heights
// come from the card.
class PNPCardDetailsBlock : public PNPListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made in C++")
    Q_PROPERTY(bool expanded READ isExpanded NOTIFY blockChanged)
    Q_PROPERTY(bool toggleButtonShown READ isToggleButtonShown NOTIFY blockChanged)
    Q_PROPERTY(QString toggleButtonImage READ toggleButtonImage NOTIFY blockChanged)
    Q_PROPERTY(QString toggleButtonGlyph READ toggleButtonGlyph NOTIFY blockChanged)
    Q_PROPERTY(bool placeholderShown READ isPlaceholderShown NOTIFY blockChanged)
    Q_PROPERTY(qreal detailsRowHeight READ detailsRowHeight NOTIFY blockChanged)
    Q_PROPERTY(QString placeholderCaption READ placeholderCaption CONSTANT)
    Q_PROPERTY(qreal memberCellSize READ memberCellSizeValue CONSTANT)
    Q_PROPERTY(qreal memberCellSpacing READ memberCellSpacingValue CONSTANT)
    Q_PROPERTY(qreal progressBackgroundWidth READ progressBackgroundWidth NOTIFY blockChanged)
public:
    enum Role {
        KeyRole = Qt::UserRole + 1,
        HasContentRole,
        IconOpacityRole,
        EmptyTextRole,
        ContentTextRole,
        CompletionTextRole,
        ProgressWidthRole,
        SelectableRole,
        RowHeightRole,
        IconGlyphRole,
        LabelChipsRole, // the labels row's chips (PNPLabelView), placed within the content width
        MemberPicturesRole // the members row's pictures (PNPMemberImageView), in the order of the grid
    };

    static constexpr qreal rowHeight = 44;
    static constexpr qreal memberCellSize = 22;
    static constexpr qreal memberCellSpacing = 5;

    explicit PNPCardDetailsBlock(PNPCard *card, QObject *parent = nullptr);

    // What a tap on a row opens, by the row's key.
    void setOpener(std::function<void(const QString &key)> opener) { m_opener = std::move(opener); }
    void setEditable(bool editable);
    // The block's content width (for the labels and members rows) and the progress bar's background width.
    Q_INVOKABLE void setWidths(qreal contentWidth, qreal progressBackgroundWidth);
    qreal progressBackgroundWidth() const { return m_progressBackgroundWidth; }
    static constexpr qreal memberCellSizeValue() { return memberCellSize; }
    static constexpr qreal memberCellSpacingValue() { return memberCellSpacing; }
    void setAlreadyAppeared(bool appeared);

    bool isExpanded() const { return m_expanded; }
    bool isToggleButtonShown() const;
    QString toggleButtonImage() const;
    QString toggleButtonGlyph() const;
    bool isPlaceholderShown() const;
    QString placeholderCaption() const { return QStringLiteral("Add details..."); }
    // 74 before the first appearance; then max(S - 1, 8) + 66 for the heights S of the rows shown.
    qreal detailsRowHeight() const;
    // The keys in display order.
    QStringList keys() const;
    bool isSelectable(const QString &key) const;

    // The toggle button or the placeholder: flips the block open or closed.
    Q_INVOKABLE void toggleExpanded();
    // A tap on row `row`: opens what the row opens when it is selectable.
    Q_INVOKABLE void selectRow(int row);
    // Re-reads the card and re-sorts the rows (rows that change place move).
    void reload();

    // The progress bar's filled width: round(background width x checked / total), 0 without items.
    static qreal progressFilledWidth(qreal backgroundWidth, qint64 checked, qint64 total);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void blockChanged();

private:
    struct Shown {
        QString key;
        bool hasContent = false;
        QString emptyText;
        QString contentText;
        QString completionText;
        qreal progressWidth = 0;
        bool selectable = false;
        qreal height = 0;
        QList<PNPLabelView> labelChips;
        QList<PNPMemberImageView *> memberPictures;
        bool operator==(const Shown &) const = default;
    };
    void buildRows();
    Shown shownRow(const PNPCardDetailRow &row);
    QString contentTextFor(const QString &key) const;
    QList<PNPMemberImageView *> memberPicturesFor(const QList<PNPMember *> &members);
    const PNPCardDetailRow &row(const QString &key) const;

    PNPStoreReference<PNPCard> m_card;
    QList<PNPCardDetailRow> m_detailRows; // display order
    QList<Shown> m_shown;
    QHash<QString, PNPMemberImageView *> m_memberPictures; // by member identifier, kept while the block lives
    std::function<void(const QString &)> m_opener;
    bool m_editable = false;
    bool m_expanded = false;
    bool m_alreadyAppeared = false;
    qreal m_contentWidth = 250;
    qreal m_progressBackgroundWidth = 100;
};
