#pragma once

#include "PNPActionCellMetrics.h"
#include "PNPActionTableViewCell.h"
#include "PNPDateFormatter.h"
#include "PNPListModel.h"

#include <QHash>
#include <QList>
#include <QtQml/qqmlregistration.h>

Q_MOC_INCLUDE("PNPMemberImageView.h")

class PNPAction;
class PNPLocalComment;
class PNPMember;
class PNPMemberImageView;

// The rows of a card's activity: the comment composer (when shown), the comments waiting for delivery,
// newest first, then the loaded actions, newest first. A delivered comment's action keeps the comment's
// row, so its row moves to the first action row instead of going and coming back.
class PNPCardActivityRowsModel : public PNPListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made in C++")
public:
    enum class RowKind { Composer, LocalComment, Action };
    Q_ENUM(RowKind)

    enum Role {
        KindRole = Qt::UserRole + 1,
        RowHeightRole,
        StyledSentenceRole,
        CommentRole,
        DateTextRole,
        StatusTextRole,
        PictureRole,
        AvatarShownRole,
        DueSoonIconShownRole,
        UnreadRole,
        SelectableRole,
        DisclosureIndicatorRole
    };

    struct Content {
        bool composerShown = false;
        qreal composerHeight = 0;
        QList<PNPLocalComment *> localComments;
        QList<PNPAction *> actions;
        // The comment each delivered action was written as, while it is on screen.
        QHash<PNPAction *, PNPLocalComment *> deliveredFrom;
        PNPMember *signedInMember = nullptr;
    };

    PNPCardActivityRowsModel(
        PNPActionTableViewCell::SelectionPolicy policy, bool disclosureIndicators, QObject *parent = nullptr);

    // Action rows' dates: "MM/dd/yyyy" in GMT for older ones.
    static const PNPDateFormatter &dateFormatter();

    void setRowWidth(qreal width);
    qreal rowWidth() const { return m_rowWidth; }
    // Changes row by row to the rows of `content`.
    void setContent(const Content &content);

    RowKind kindAt(int row) const { return m_rows.at(row).kind; }
    PNPAction *actionAt(int row) const { return m_rows.at(row).action; }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    struct Row {
        RowKind kind = RowKind::Composer;
        const void *key = nullptr;
        PNPAction *action = nullptr;
        qreal height = 0;
        QString styledSentence;
        QString comment;
        QString dateText;
        QString statusText;
        PNPMemberImageView *picture = nullptr;
        bool avatarShown = false;
        bool dueSoonIconShown = false;
        bool unread = false;
        bool selectable = false;
        bool disclosureIndicator = false;
        bool operator==(const Row &) const = default;
    };
    Row actionRow(PNPAction *action, const void *key);
    Row localCommentRow(PNPLocalComment *comment, PNPMember *member);
    PNPMemberImageView *pictureOf(PNPMember *member);

    PNPActionTableViewCell::SelectionPolicy m_policy;
    bool m_disclosureIndicators;
    PNPActionCellMetrics m_metrics = PNPActionCellMetrics::cardScreens();
    qreal m_rowWidth = 320;
    Content m_content;
    QList<Row> m_rows;
    QHash<PNPMember *, PNPMemberImageView *> m_pictures;
};
