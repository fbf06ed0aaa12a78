/*
 * Turns a card's activity into the flat list of rows that the view draws. setContent takes a
 * snapshot (composer, waiting comments, loaded actions) and builds one Row per item, each with its
 * height, texts and flags already worked out. It hands the rows to updateRows with row.key as
 * their identity. setRowWidth rebuilds from the last snapshot, because heights depend on the
 * width. pictureOf shares one member picture per member across all rows.
 */
#include "PNPCardActivityRowsModel.h"

#include "PNPAction.h"
#include "PNPActionView.h"
#include "PNPAttributedString.h"
#include "PNPLocalComment.h"
#include "PNPLocalCommentCell.h"
#include "PNPMember.h"
#include "PNPMemberImageView.h"

#include <QTimeZone>

PNPCardActivityRowsModel::PNPCardActivityRowsModel(
    PNPActionTableViewCell::SelectionPolicy policy, bool disclosureIndicators, QObject *parent)
    : PNPListModel(parent)
    , m_policy(policy)
    , m_disclosureIndicators(disclosureIndicators)
{
}

// A function-local static, so the formatter is built once on first use and then shared by every
// model and every date text.
const PNPDateFormatter &PNPCardActivityRowsModel::dateFormatter()
{
    static const PNPDateFormatter formatter(QStringLiteral("MM/dd/yyyy"), QTimeZone::utc());
    return formatter;
}

void PNPCardActivityRowsModel::setRowWidth(qreal width)
{
    // Ignores no-op and non-positive widths, so m_rowWidth stays positive from its initial 320. A
    // real change, such as 320 to 480, rebuilds every row from m_content so each height is
    // measured again at the new width.
    if (qFuzzyCompare(width, m_rowWidth) || width <= 0)
        return;
    m_rowWidth = width;
    setContent(m_content);
}

PNPMemberImageView *PNPCardActivityRowsModel::pictureOf(PNPMember *member)
{
    if (!member)
        return nullptr;
    // The reference points into the hash slot. A first lookup inserts a null entry that is filled
    // just below, so each member gets exactly one picture, owned by this model.
    PNPMemberImageView *&picture = m_pictures[member];
    if (!picture) {
        picture = new PNPMemberImageView(this);
        picture->setMember(member);
    }
    return picture;
}

// The key is either the action itself or the local comment it was delivered from. Taking the
// comment's key lets updateRows treat the action row as the same row the comment had.
PNPCardActivityRowsModel::Row PNPCardActivityRowsModel::actionRow(PNPAction *action, const void *key)
{
    Row row;
    row.kind = RowKind::Action;
    row.key = key;
    row.action = action;
    row.height
        = PNPActionTableViewCell::cellHeightForCellWithAction(action, m_rowWidth, dateFormatter(), m_metrics);
    row.styledSentence = action->attributedActionText().toHtml();
    row.comment = PNPActionView::commentText(action);
    row.dateText = PNPActionView::dateText(action, dateFormatter());
    row.picture = pictureOf(action->memberCreator());
    row.avatarShown = PNPActionView::avatarShown(action);
    row.dueSoonIconShown = PNPActionView::dueSoonIconShown(action);
    row.unread = PNPActionView::unreadBackgroundShown(action);
    row.selectable = PNPActionTableViewCell::isSelectable(action, m_policy);
    row.disclosureIndicator
        = PNPActionTableViewCell::showsDisclosureIndicator(action, m_policy, m_disclosureIndicators);
    return row;
}

PNPCardActivityRowsModel::Row PNPCardActivityRowsModel::localCommentRow(
    PNPLocalComment *comment, PNPMember *member)
{
    Row row;
    row.kind = RowKind::LocalComment;
    row.key = comment;
    row.height = PNPLocalCommentCell::heightForText(comment->text(), m_rowWidth, m_metrics);
    row.comment = comment->text();
    row.statusText = PNPLocalCommentCell::statusText();
    row.picture = pictureOf(member);
    // No signed-in member means no picture, so the avatar is hidden rather than drawn empty.
    row.avatarShown = row.picture != nullptr;
    return row;
}

// Rows go in order: composer, then waiting comments in the order given, then actions in the order
// given. m_content is stored first so setRowWidth can rebuild from it later.
void PNPCardActivityRowsModel::setContent(const Content &content)
{
    m_content = content;
    QList<Row> next;
    if (content.composerShown) {
        Row composer;
        // The model's own address is the composer's key. No comment or action can share it, so the
        // composer keeps its identity across rebuilds.
        composer.key = this;
        composer.height = content.composerHeight;
        composer.picture = pictureOf(content.signedInMember);
        composer.avatarShown = composer.picture != nullptr;
        next.append(composer);
    }
    for (PNPLocalComment *comment : content.localComments)
        next.append(localCommentRow(comment, content.signedInMember));
    QList<const void *> keys;
    // An action and the comment it was delivered from share one key. Only the first action with a
    // given key gets a row; later ones with the same key are skipped.
    for (PNPAction *action : content.actions) {
        const void *key = content.deliveredFrom.value(action, nullptr);
        if (!key)
            key = action;
        if (keys.contains(key))
            continue;
        keys.append(key);
        next.append(actionRow(action, key));
    }
    updateRows(m_rows, next, [](const Row &row) { return row.key; });
}

int PNPCardActivityRowsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant PNPCardActivityRowsModel::data(const QModelIndex &index, int role) const
{
    // Rejects invalid indexes and indexes that have a parent, so m_rows.at() below only sees row
    // numbers in range.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row &row = m_rows.at(index.row());
    switch (role) {
    case KindRole:
        return QVariant::fromValue(row.kind);
    case RowHeightRole:
        return row.height;
    case StyledSentenceRole:
        return row.styledSentence;
    // The display role and CommentRole both give the comment text.
    case Qt::DisplayRole:
    case CommentRole:
        return row.comment;
    case DateTextRole:
        return row.dateText;
    case StatusTextRole:
        return row.statusText;
    case PictureRole:
        return QVariant::fromValue(row.picture);
    case AvatarShownRole:
        return row.avatarShown;
    case DueSoonIconShownRole:
        return row.dueSoonIconShown;
    case UnreadRole:
        return row.unread;
    case SelectableRole:
        return row.selectable;
    case DisclosureIndicatorRole:
        return row.disclosureIndicator;
    default:
        return {};
    }
}

QHash<int, QByteArray> PNPCardActivityRowsModel::roleNames() const
{
    return { { KindRole, "kind" }, { RowHeightRole, "rowHeight" }, { StyledSentenceRole, "styledSentence" },
        { CommentRole, "comment" }, { DateTextRole, "dateText" }, { StatusTextRole, "statusText" },
        { PictureRole, "picture" }, { AvatarShownRole, "avatarShown" },
        { DueSoonIconShownRole, "dueSoonIconShown" }, { UnreadRole, "unread" },
        { SelectableRole, "selectable" }, { DisclosureIndicatorRole, "disclosureIndicator" } };
}
