/*
 * Builds the five detail rows once, as closures over the card reference, and turns them into Shown
 * snapshots on each reload. A reload stable-sorts the rows with content first and records each
 * row's texts, progress, label chips, member pictures and height. It then hands the old and new
 * snapshots, with their keys, to updateRows. Changes to width, editability and the card all go
 * through reload, while expanding and the first appearance only emit blockChanged. A tap goes from
 * selectRow through the row's closure to the opener the owner set.
 */
#include "PNPCardDetailsBlock.h"

#include "PNPAttachment.h"
#include "PNPCard.h"
#include "PNPCardDueText.h"
#include "PNPChecklist.h"
#include "PNPGridViewLayout.h"
#include "PNPHorizontallyFlowingView.h"
#include "PNPIcons.h"
#include "PNPLabelView.h"
#include "PNPListCardLabelsView.h"
#include "PNPMember.h"
#include "PNPMemberImageView.h"
#include "PNPModelClock.h"
#include "PNPTextMeasurer.h"

#include <QtMath>

namespace {
// The singular text is used for exactly one; every other count, zero included, fills %1 in the
// plural, so 0 attachments reads "0 attachments".
QString countText(qsizetype count, const QString &one, const QString &many)
{
    return count == 1 ? one : many.arg(count);
}
} // namespace

// The rows are built before the first reload, because reload only sorts and snapshots rows that
// already exist.
PNPCardDetailsBlock::PNPCardDetailsBlock(PNPCard *card, QObject *parent)
    : PNPListModel(parent)
    , m_card(card)
{
    buildRows();
    reload();
}

void PNPCardDetailsBlock::buildRows()
{
    // Wraps a card test so that a missing card counts as "no content", and the test itself never
    // sees null.
    const auto has = [this](auto test) {
        return [this, test] {
            // The card is read from the store reference on every call, so the closure follows the
            // card going away after the rows were built.
            PNPCard *card = m_card;
            return card && test(card);
        };
    };
    // Checklists, attachments and the due date always take one fixed row height.
    const auto fixedHeight = [] { return rowHeight; };
    // The opener is looked up when the row is tapped, not when it is built, so setOpener may be
    // called after the constructor.
    const auto opener = [this](const QString &key) {
        return [this, key] {
            if (m_opener)
                m_opener(key);
        };
    };
    // The ordering values 0 to 4 fix the order within each group. A checklist row has content as
    // soon as the badge counts any items, even before the checklists themselves have loaded.
    m_detailRows = {
        { QStringLiteral("checklists"), 0,
            has([](PNPCard *card) { return !card->checklists().isEmpty() || card->badgesCheckItems() > 0; }),
            fixedHeight, opener(QStringLiteral("checklists")), QStringLiteral("Add checklists..."),
            QStringLiteral("No checklists") },
        { QStringLiteral("attachments"), 1, has([](PNPCard *card) { return !card->attachments().isEmpty(); }),
            fixedHeight, opener(QStringLiteral("attachments")), QStringLiteral("Add attachments..."),
            QStringLiteral("No attachments") },
        { QStringLiteral("labels"), 2, has([](PNPCard *card) { return !card->allLabels().isEmpty(); }),
            [this] {
                PNPCard *card = m_card;
                // With no labels the row keeps the fixed height.
                if (!card || card->allLabels().isEmpty())
                    return rowHeight;
                QList<qreal> widths;
                for (const PNPLabel &label : card->allLabels())
                    widths.append(
                        PNPLabelView::sizeForLabel(label, false, PNPTextMeasurer::current()).width());
                // The chips flow over as many lines as the content width needs, and 22 is added to
                // the flowed height. This is why setWidths reloads.
                return PNPHorizontallyFlowingView::sizeForItemWidths(
                           widths, PNPListCardLabelsView::metrics(false), m_contentWidth)
                           .height()
                    + 22;
            },
            opener(QStringLiteral("labels")), QStringLiteral("Add labels..."), QStringLiteral("No labels") },
        { QStringLiteral("members"), 3, has([](PNPCard *card) { return !card->members().isEmpty(); }),
            [this] {
                PNPCard *card = m_card;
                // With no members the row keeps the fixed height.
                if (!card || card->members().isEmpty())
                    return rowHeight;
                // The member pictures are laid out as a grid of 22-point cells, 5 points apart
                // with no padding, and the row is as tall as the grid needs at the content width.
                PNPGridViewLayout grid;
                grid.setCellSize(memberCellSize, memberCellSize);
                grid.setSpacing(memberCellSpacing, memberCellSpacing);
                grid.setPadding(0, 0, 0, 0);
                return grid.heightThatFits(int(card->assignedMembers().size()), m_contentWidth);
            },
            opener(QStringLiteral("members")), QStringLiteral("Add members..."),
            QStringLiteral("No members") },
        { QStringLiteral("due"), 4, has([](PNPCard *card) { return card->due().isValid(); }), fixedHeight,
            opener(QStringLiteral("due")), QStringLiteral("Add a due date..."),
            QStringLiteral("No due date") },
    };
}

// Precondition: key must be one of the five keys built in buildRows; any other key reaches
// Q_UNREACHABLE.
const PNPCardDetailRow &PNPCardDetailsBlock::row(const QString &key) const
{
    for (const PNPCardDetailRow &detail : m_detailRows)
        if (detail.key == key)
            return detail;
    Q_UNREACHABLE();
}

qreal PNPCardDetailsBlock::progressFilledWidth(qreal backgroundWidth, qint64 checked, qint64 total)
{
    // For example, a 100-point bar with 3 of 8 items checked gives qRound(37.5) = 38. A total of
    // zero gives 0, which keeps the division from running.
    return total > 0 ? qRound(backgroundWidth * qreal(checked) / qreal(total)) : 0;
}

QString PNPCardDetailsBlock::contentTextFor(const QString &key) const
{
    PNPCard *card = m_card;
    // Without a card every row's content text is empty.
    if (!card)
        return QString();
    if (key == u"checklists") {
        // A checklist row can have content through its badge counts while no checklists are loaded
        // yet, and then it reads "Loading...".
        const qsizetype loaded = card->checklists().size();
        return loaded == 0
            ? QStringLiteral("Loading...")
            : countText(loaded, QStringLiteral("1 checklist"), QStringLiteral("%1 checklists"));
    }
    if (key == u"attachments")
        return countText(
            card->attachments().size(), QStringLiteral("1 attachment"), QStringLiteral("%1 attachments"));
    if (key == u"due")
        return PNPCardDueText::textForDueDate(card->due(), PNPModelClock::now());
    // Labels and members both become a comma-separated list of names; a key with neither gives an
    // empty string.
    QStringList names;
    if (key == u"labels")
        for (const PNPLabel &label : card->allLabels())
            names.append(label.name());
    if (key == u"members")
        for (const PNPMember *member : card->assignedMembers())
            names.append(member->fullName());
    return names.join(QStringLiteral(", "));
}

// Each member keeps one picture, found by identifier and made on first use as a child of the
// block. A reload with the same members therefore yields the same pointers, and the row's Shown
// compares equal.
QList<PNPMemberImageView *> PNPCardDetailsBlock::memberPicturesFor(const QList<PNPMember *> &members)
{
    QList<PNPMemberImageView *> pictures;
    for (PNPMember *member : members) {
        PNPMemberImageView *&picture = m_memberPictures[member->identifier()];
        if (!picture)
            picture = new PNPMemberImageView(this);
        // setMember runs again on a picture taken from the cache, so the picture shows the current
        // member object for that identifier.
        picture->setMember(member);
        pictures.append(picture);
    }
    return pictures;
}

// Takes a snapshot of one row as the view shows it. Only the checklists, labels and members rows
// get their extra fields filled; the others keep the defaults.
PNPCardDetailsBlock::Shown PNPCardDetailsBlock::shownRow(const PNPCardDetailRow &detail)
{
    Shown shown;
    shown.key = detail.key;
    shown.hasContent = detail.hasContent();
    // The empty text depends on the member's rights: "Add checklists..." when editable, "No
    // checklists" otherwise.
    shown.emptyText = m_editable ? detail.editableEmptyText : detail.readonlyEmptyText;
    shown.contentText = contentTextFor(detail.key);
    if (detail.key == u"checklists" && m_card) {
        const qint64 total = m_card->badgesCheckItems();
        const qint64 checked = m_card->badgesCheckItemsChecked();
        // The completion line reads "no items" when the card has no check items, otherwise "3 of 8
        // completed".
        shown.completionText = total == 0 ? QStringLiteral("no items")
                                          : QStringLiteral("%1 of %2 completed").arg(checked).arg(total);
        shown.progressWidth = progressFilledWidth(m_progressBackgroundWidth, checked, total);
    }
    if (detail.key == u"labels" && m_card)
        shown.labelChips = PNPListCardLabelsView::labelViews(
            m_card->allLabels(), false, m_contentWidth, PNPTextMeasurer::current());
    if (detail.key == u"members" && m_card)
        shown.memberPictures = memberPicturesFor(m_card->assignedMembers());
    // An empty row can only be tapped when the card is editable, since its tap would be there to
    // add something.
    shown.selectable = shown.hasContent || m_editable;
    shown.height = detail.height();
    return shown;
}

void PNPCardDetailsBlock::reload()
{
    // The sort is stable, so rows with equal weight keep their order; the weights come from
    // PNPCardDetailRow::sortWeight. For example, labels with content (weight 2) goes before
    // checklists without content (100000).
    std::stable_sort(m_detailRows.begin(), m_detailRows.end(), &PNPCardDetailRow::compare);
    QList<Shown> next;
    for (const PNPCardDetailRow &detail : std::as_const(m_detailRows))
        next.append(shownRow(detail));
    // Rows are matched by key, so a row that moved between the two groups is recognised as the
    // same row.
    updateRows(m_shown, next, [](const Shown &shown) { return shown.key; });
    // Emitted on every reload, because the toggle button, placeholder and height are all derived
    // from the new snapshots.
    emit blockChanged();
}

void PNPCardDetailsBlock::setEditable(bool editable)
{
    // Does nothing when the value is unchanged, so repeated permission updates don't rebuild the
    // rows.
    if (m_editable == editable)
        return;
    m_editable = editable;
    reload();
}

void PNPCardDetailsBlock::setWidths(qreal contentWidth, qreal progressBackgroundWidth)
{
    // Both widths have to match for the call to be skipped; a change in either one reloads,
    // because label heights, chip placement and progress widths depend on them.
    if (qFuzzyCompare(contentWidth, m_contentWidth)
        && qFuzzyCompare(progressBackgroundWidth, m_progressBackgroundWidth))
        return;
    m_contentWidth = contentWidth;
    m_progressBackgroundWidth = progressBackgroundWidth;
    reload();
}

// Only block-level properties depend on this flag, so it emits blockChanged without a reload.
void PNPCardDetailsBlock::setAlreadyAppeared(bool appeared)
{
    if (m_alreadyAppeared == appeared)
        return;
    m_alreadyAppeared = appeared;
    emit blockChanged();
}

bool PNPCardDetailsBlock::isToggleButtonShown() const
{
    // The toggle button is shown only while some row has no content, because expanding shows
    // nothing more when every row already has content.
    return std::any_of(m_shown.begin(), m_shown.end(), [](const Shown &shown) { return !shown.hasContent; });
}

QString PNPCardDetailsBlock::toggleButtonImage() const
{
    return m_expanded ? QStringLiteral("cardBackDetailsCollapseIcon")
                      : QStringLiteral("cardBackDetailsExpandIcon");
}

QString PNPCardDetailsBlock::toggleButtonGlyph() const
{
    return PNPIcons::glyph(toggleButtonImage());
}

bool PNPCardDetailsBlock::isPlaceholderShown() const
{
    // The placeholder also shows while collapsed with no row that has content, since the block
    // would otherwise be empty.
    return !m_alreadyAppeared
        || (!m_expanded && std::none_of(m_shown.begin(), m_shown.end(), [](const Shown &shown) {
               return shown.hasContent;
           }));
}

qreal PNPCardDetailsBlock::detailsRowHeight() const
{
    // Before the first appearance the block has a fixed height of 74.
    if (!m_alreadyAppeared)
        return 74;
    // Collapsed, only rows with content count. For example, two 44-point rows give max(87, 8) + 66
    // = 153, and no rows give max(-1, 8) + 66 = 74.
    qreal sum = 0;
    for (const Shown &shown : m_shown)
        if (m_expanded || shown.hasContent)
            sum += shown.height;
    return qMax<qreal>(sum - 1, 8) + 66;
}

QStringList PNPCardDetailsBlock::keys() const
{
    QStringList keys;
    for (const Shown &shown : m_shown)
        keys.append(shown.key);
    return keys;
}

// A key that is not shown gives false.
bool PNPCardDetailsBlock::isSelectable(const QString &key) const
{
    for (const Shown &shown : m_shown)
        if (shown.key == key)
            return shown.selectable;
    return false;
}

// Expanding changes no row, only which rows count towards the height and whether the placeholder
// shows, so no reload is needed.
void PNPCardDetailsBlock::toggleExpanded()
{
    m_expanded = !m_expanded;
    emit blockChanged();
}

void PNPCardDetailsBlock::selectRow(int index)
{
    // Out-of-range indexes and rows that can't be selected are ignored.
    if (index < 0 || index >= m_shown.size() || !m_shown.at(index).selectable)
        return;
    // The row is found by key because the index refers to the display order in m_shown.
    row(m_shown.at(index).key).didSelect();
}

int PNPCardDetailsBlock::rowCount(const QModelIndex &parent) const
{
    // The model is a flat list, so no index has children.
    return parent.isValid() ? 0 : int(m_shown.size());
}

QVariant PNPCardDetailsBlock::data(const QModelIndex &index, int role) const
{
    // Only valid top-level indexes give data; anything else gives an empty QVariant.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Shown &shown = m_shown.at(index.row());
    switch (role) {
    case KeyRole:
        return shown.key;
    case HasContentRole:
        return shown.hasContent;
    case IconOpacityRole:
        // Rows without content show their icon at half opacity.
        return shown.hasContent ? 1.0 : 0.5;
    case EmptyTextRole:
        return shown.emptyText;
    // Views that ask for the display role get the content text.
    case Qt::DisplayRole:
    case ContentTextRole:
        return shown.contentText;
    case CompletionTextRole:
        return shown.completionText;
    case ProgressWidthRole:
        return shown.progressWidth;
    case SelectableRole:
        return shown.selectable;
    case RowHeightRole:
        return shown.height;
    case IconGlyphRole: {
        // Built once, on the first request for an icon. A key not in the table makes
        // PNPIcons::glyph get an empty name.
        static const QHash<QString, QString> artwork { { QStringLiteral("checklists"),
                                                           QStringLiteral("checklist-grey.png") },
            { QStringLiteral("attachments"), QStringLiteral("attachment-grey.png") },
            { QStringLiteral("labels"), QStringLiteral("label-grey.png") },
            { QStringLiteral("members"), QStringLiteral("member-grey.png") },
            { QStringLiteral("due"), QStringLiteral("due-date-grey.png") } };
        return PNPIcons::glyph(artwork.value(shown.key));
    }
    case LabelChipsRole: {
        // Label chips and member pictures are wrapped one by one into QVariantLists so that QML
        // can iterate over them.
        QVariantList chips;
        for (const PNPLabelView &chip : shown.labelChips)
            chips.append(QVariant::fromValue(chip));
        return chips;
    }
    case MemberPicturesRole: {
        QVariantList pictures;
        for (PNPMemberImageView *picture : shown.memberPictures)
            pictures.append(QVariant::fromValue(picture));
        return pictures;
    }
    default:
        return {};
    }
}

// These names are what QML delegates use to read the roles above.
QHash<int, QByteArray> PNPCardDetailsBlock::roleNames() const
{
    return { { KeyRole, "key" }, { HasContentRole, "hasContent" }, { IconOpacityRole, "iconOpacity" },
        { EmptyTextRole, "emptyText" }, { ContentTextRole, "contentText" },
        { CompletionTextRole, "completionText" }, { ProgressWidthRole, "progressWidth" },
        { SelectableRole, "selectable" }, { RowHeightRole, "rowHeight" }, { IconGlyphRole, "iconGlyph" },
        { LabelChipsRole, "labelChips" }, { MemberPicturesRole, "memberPictures" } };
}
