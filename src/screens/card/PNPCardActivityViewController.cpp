/*
 * Drives a card's activity tab. Actions are loaded a page at a time by the paging base class, and
 * whenever those pages change, refreshRows hands a fresh snapshot to PNPCardActivityRowsModel.
 * Comments are written as local comments, kept in a lazily built newest-first cache and watched
 * until their "action" is set. A delivered comment is then mapped in m_deliveredFrom to its
 * action, so its row carries over. Observations on the card, on each waiting comment and on the
 * card's current board keep the comment permission and the rows up to date. viewDidLoad must run
 * before any of this and requires both a card and a member.
 */
#include "PNPCardActivityViewController.h"

#include "PNPAction.h"
#include "PNPBoard.h"
#include "PNPCard.h"
#include "PNPCardActivityRowsModel.h"
#include "PNPInternalInconsistencyException.h"
#include "PNPList.h"
#include "PNPLocalComment.h"
#include "PNPManagedObjectContext.h"
#include "PNPMember.h"
#include "PNPMemberAutocompleteView.h"
#include "PNPModelClock.h"
#include "PNPObjectChange.h"
#include "PNPScreensLogging.h"
#include "PNPSorting.h"
#include "PNPStrings.h"
#include "PNPSubmodelListModel.h"
#include "PNPinloom.h"

namespace {
PNPBoard *boardOf(PNPCard *card)
{
    // The board of the card's list wins; the card's own board is only the fallback.
    if (!card)
        return nullptr;
    PNPBoard *board = card->boardOfList();
    return board ? board : card->board();
}
} // namespace

PNPCardActivityViewController::PNPCardActivityViewController(
    PNPCard *card, PNPMember *member, PNPActionTableViewCell::SelectionPolicy policy, QObject *parent)
    : PNPActionPagingViewController(parent)
    , m_card(card)
    , m_member(member)
    , m_activityRows(new PNPCardActivityRowsModel(policy, true, this))
    , m_memberAutocompleteView(new PNPMemberAutocompleteView(this))
{
    // The lambda runs each time completions are needed, so it always sees the card's current board
    // and commenters. With no board it offers only the members who have commented.
    m_memberAutocompleteView->setPossibleMembers([this]() -> QList<PNPMember *> {
        PNPCard *shown = m_card;
        if (!shown)
            return {};
        const PNPBoard *board = boardOf(shown);
        return (board ? board->allMembers() : QList<PNPMember *>()) + shown->membersCommented();
    });
    // Any reset, insertion or data change in the loaded actions rebuilds the rows.
    connect(
        submodelRows(), &QAbstractItemModel::modelReset, this, &PNPCardActivityViewController::refreshRows);
    connect(
        submodelRows(), &QAbstractItemModel::rowsInserted, this, &PNPCardActivityViewController::refreshRows);
    connect(
        submodelRows(), &QAbstractItemModel::dataChanged, this, &PNPCardActivityViewController::refreshRows);
}

PNPCardActivityViewController::~PNPCardActivityViewController() = default;

PNPManagedObject *PNPCardActivityViewController::model() const
{
    return m_card;
}

QString PNPCardActivityViewController::submodelsUrlForCount(int count, bool more) const
{
    return pinloom()->actionsUrlForCard(m_card, count, more);
}

QString PNPCardActivityViewController::commentPlaceholder() const
{
    return QStringLiteral("Write a comment...");
}

QString PNPCardActivityViewController::addButtonTitle() const
{
    return QStringLiteral("Add");
}

QString PNPCardActivityViewController::cancelButtonTitle() const
{
    return QStringLiteral("Cancel");
}

const QList<PNPLocalComment *> &PNPCardActivityViewController::cachedSortedLocalComments()
{
    // Built only once per controller. After that, addComment prepends to the list and
    // localCommentDelivered removes from it, so the list is not re-read from the card. Only
    // comments with no error and no action yet count as waiting. For example, comments created at
    // 10:00 and 10:05 are listed as 10:05, then 10:00.
    if (!m_localCommentsBuilt && m_card) {
        m_localCommentsBuilt = true;
        QList<PNPLocalComment *> waiting;
        for (PNPLocalComment *comment : m_card->localComments())
            if (comment->error().isEmpty() && !comment->action())
                waiting.append(comment);
        m_cachedSortedLocalComments
            = sortedBy(waiting, [](const PNPLocalComment *a, const PNPLocalComment *b) {
                  return a->dateCreated() > b->dateCreated();
              });
    }
    return m_cachedSortedLocalComments;
}

void PNPCardActivityViewController::refreshRows()
{
    if (!m_card)
        return;
    PNPCardActivityRowsModel::Content content;
    // The composer row exists only while the member may comment. Its height follows the editing
    // state (77 when resting, 165 when editing).
    content.composerShown = m_canComment;
    content.composerHeight = composerHeight();
    content.localComments = cachedSortedLocalComments();
    content.actions = submodels();
    content.deliveredFrom = m_deliveredFrom;
    content.signedInMember = m_member;
    m_activityRows->setContent(content);
}

void PNPCardActivityViewController::didCreateAction(PNPAction *action)
{
    PNPCard *card = m_card;
    // Drops null actions, actions of other cards and actions already loaded, so an action
    // delivered both over the socket and by a comment's delivery is shown only once.
    if (!card || !action || action->card() != card || submodels().contains(action))
        return;
    // Moves the card's newest-action date forward, never back. An invalid date is replaced
    // outright.
    if (!card->dateNewestAction().isValid() || action->date() > card->dateNewestAction())
        card->setDateNewestAction(action->date());
    prependSubmodels({ action });
}

void PNPCardActivityViewController::didChangeAction(PNPAction *action)
{
    if (action && action->card() == m_card && submodels().contains(action))
        didChangeSubmodel(action);
}

void PNPCardActivityViewController::setRowWidth(qreal width)
{
    m_activityRows->setRowWidth(width);
}

void PNPCardActivityViewController::viewDidLoad()
{
    // The observations and the permission check below need both objects.
    if (!m_card || !m_member)
        throw PNPInternalInconsistencyException(QStringLiteral("self.card && self.member"));
    PNPActionPagingViewController::viewDidLoad();
    PNPManagedObjectContext *store = m_card->managedObjectContext();
    m_cardObservations.append(store->observe(m_card, QStringLiteral("localComments"), this,
        [this](const PNPObjectChange &) { observeLocalComments(); }));
    // A change of the card's board or list can change which board decides the permission, so both
    // keys re-point the board observation and then re-check the permission.
    for (const QString &key : { QStringLiteral("board"), QStringLiteral("list") })
        m_cardObservations.append(store->observe(m_card, key, this, [this](const PNPObjectChange &) {
            observeBoard();
            updateCanComment();
        }));
    observeLocalComments();
    observeBoard();
    m_canComment = m_member->canAddCommentsToCard(m_card);
    refreshRows();
}

void PNPCardActivityViewController::viewWillAppear(bool animated)
{
    PNPActionPagingViewController::viewWillAppear(animated);
    // Reloads the first page on every appearance when online, unless a load is already running.
    if (online() && !isLoadingSubmodels())
        loadFirstPageOfSubmodelsAnimated(false);
}

void PNPCardActivityViewController::didFinishLoadingFirstPageOfSubmodelsAnimated(bool)
{
    refreshRows();
}

void PNPCardActivityViewController::didFinishLoadingNextPageOfSubmodelsAnimated(bool)
{
    refreshRows();
}

void PNPCardActivityViewController::didScrollToEnd()
{
    // Pages further only once the first page is in, when online, when no load is running and when
    // the server may hold more.
    if (offline() || isLoadingSubmodels() || !hasLoadedFirstPageOfSubmodels() || !mightBeMoreSubmodels())
        return;
    loadNextPageOfSubmodelsAnimated(true);
}

// ---- Waiting comments ----

void PNPCardActivityViewController::observeLocalComments()
{
    if (!m_card)
        return;
    // Safe to call again and again: comments already observed or already delivered are skipped, so
    // each waiting comment gets one observer.
    for (PNPLocalComment *comment : m_card->localComments()) {
        if (m_localCommentObservations.contains(comment) || comment->action())
            continue;
        m_localCommentObservations.insert(comment,
            comment->managedObjectContext()->observe(
                comment, QStringLiteral("action"), this, [this, comment](const PNPObjectChange &) {
                    // The observer fires on any change of "action" and acts only once an action is
                    // actually set.
                    if (PNPAction *action = comment->action())
                        localCommentDelivered(comment, action);
                }));
    }
}

void PNPCardActivityViewController::localCommentDelivered(PNPLocalComment *comment, PNPAction *action)
{
    // Stops watching the comment. It is delivered and must not be reported twice.
    if (const auto observation = m_localCommentObservations.constFind(comment);
        observation != m_localCommentObservations.constEnd()) {
        comment->managedObjectContext()->removeObserver(*observation);
        m_localCommentObservations.erase(observation);
    }
    // Only a comment that was still shown as waiting is mapped to its action. That mapping gives
    // the action's row the comment's key.
    if (m_cachedSortedLocalComments.removeOne(comment))
        m_deliveredFrom.insert(action, comment);
    // The action may have arrived already through didCreateAction. Otherwise it goes on top of the
    // loaded actions.
    if (!submodels().contains(action))
        prependSubmodels({ action });
    refreshRows();
}

// ---- The composer ----

void PNPCardActivityViewController::setAddingComment(bool adding)
{
    if (m_addingComment == adding)
        return;
    m_addingComment = adding;
    // Rebuilds the rows because the composer row's height changes with the editing state.
    refreshRows();
    emit composerChanged();
    // Row 0 is the composer only while the member may comment.
    if (adding && m_canComment)
        emit scrollToRowRequested(0);
}

void PNPCardActivityViewController::commentEdited(const QString &text, int selectionStart, int selectionEnd)
{
    commentTextChanged({ text, selectionStart, selectionEnd });
}

void PNPCardActivityViewController::commentTextChanged(const PNPTextEditState &state)
{
    const bool wasEmpty = m_commentText.text.isEmpty();
    m_commentText = state;
    m_memberAutocompleteView->updateForText(state);
    // Signals only when the text turns empty or non-empty, because only the placeholder depends on
    // the text.
    if (wasEmpty != state.text.isEmpty())
        emit composerChanged();
}

void PNPCardActivityViewController::editComment(const PNPTextEditState &state)
{
    commentTextChanged(state);
    emit commentEditRequested(state);
}

void PNPCardActivityViewController::addComment()
{
    if (!m_card || !m_canComment)
        return;
    // Trims the text before the editor is cleared, so a comment of only spaces ends editing and
    // nothing is stored.
    const QString text = PNPStrings::trim(m_commentText.text);
    editComment({});
    if (text.isEmpty()) {
        emit endCommentEditingRequested();
        return;
    }
    PNPManagedObjectContext *store = m_card->managedObjectContext();
    auto *comment = store->insert<PNPLocalComment>();
    comment->setDateCreated(PNPModelClock::now());
    comment->setText(text);
    // Forces the lazy build before the new comment joins the card, so the prepend below adds it
    // exactly once.
    cachedSortedLocalComments();
    m_cachedSortedLocalComments.prepend(comment);
    comment->setCard(m_card);
    QString error;
    // A failed save is only logged. The comment stays in the list and in the store.
    if (!store->save(&error))
        qCWarning(lcScreens, "Couldn't save: %s", qUtf8Printable(error));
    // Starts watching the new comment for its delivery.
    observeLocalComments();
    refreshRows();
    // Scrolls to the new comment. It is row 1 when the composer holds row 0, otherwise row 0.
    emit scrollToRowRequested(m_canComment ? 1 : 0);
}

void PNPCardActivityViewController::cancelComment()
{
    editComment({});
    emit endCommentEditingRequested();
}

void PNPCardActivityViewController::chooseMentionedMember(int index)
{
    editComment(m_memberAutocompleteView->completeMemberAt(index, m_commentText));
}

void PNPCardActivityViewController::beginMention()
{
    editComment(m_memberAutocompleteView->beginMention(m_commentText));
}

bool PNPCardActivityViewController::didTapOutside()
{
    // Returns whether this tap ended comment editing.
    if (!m_addingComment)
        return false;
    emit endCommentEditingRequested();
    return true;
}

void PNPCardActivityViewController::didTapInside(bool onCommentButton)
{
    if (m_addingComment && !onCommentButton)
        emit endCommentEditingRequested();
}

// ---- Permissions ----

void PNPCardActivityViewController::observeBoard()
{
    PNPBoard *board = boardOf(m_card);
    // Nothing to do while the deciding board is unchanged, including when there is still no board.
    if (board == m_observedBoard)
        return;
    // Observations exist only while m_observedBoard is set, so the old board's context is still
    // reachable here.
    for (int token : std::as_const(m_boardObservations))
        m_observedBoard->managedObjectContext()->removeObserver(token);
    m_boardObservations.clear();
    m_observedBoard = board;
    if (!board)
        return;
    // Comment permission rests on the board's comment preferences and its memberships, so a change
    // in either re-checks it.
    for (const QString &key : { QStringLiteral("prefsComments"), QStringLiteral("memberships") })
        m_boardObservations.append(board->managedObjectContext()->observe(
            board, key, this, [this](const PNPObjectChange &) { updateCanComment(); }));
}

void PNPCardActivityViewController::updateCanComment()
{
    const bool can = m_card && m_member && m_member->canAddCommentsToCard(m_card);
    if (can == m_canComment)
        return;
    m_canComment = can;
    // Losing the permission also ends editing, since the composer row disappears and the sections
    // shift (contentSection goes from 1 to 0).
    if (!can)
        m_addingComment = false;
    refreshRows();
    emit composerChanged();
}
