/*
 * Drives the client's service operations against a local test service and checks both the callback
 * results and the objects left in the main store. Each test slot gets a fresh
 * ServiceTestEnvironment from init, issues calls through pinloom() with the shared m_screen
 * requestor, and records their callbacks in a Recorder. The RUN macro is the common step: perform
 * a call, wait for its callback, and stop the slot on any error or on anything other than exactly
 * one completion. Many slots chain operations, so a later fetch from the service confirms what an
 * earlier call changed, with local saves in between.
 */
#include "PNPAction.h"
#include "PNPAttachment.h"
#include "PNPBoard.h"
#include "PNPBoardMembership.h"
#include "PNPCard.h"
#include "PNPChecklist.h"
#include "PNPChecklistItem.h"
#include "PNPHttpClient.h"
#include "PNPLabel.h"
#include "PNPList.h"
#include "PNPLocalCard.h"
#include "PNPLocalComment.h"
#include "PNPManagedObjectContext.h"
#include "PNPMember.h"
#include "PNPOrganization.h"
#include "PNPRequest.h"
#include "PNPinloom.h"
#include "ServiceTestEnvironment.h"

#include <QBuffer>
#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTest>

// Each family of service operations against a private local service, with the store checked afterwards.
class TestServiceOperations : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void membersAndOrganizations();
    void boardsAndLists();
    void cards();
    void cardMembersLabelsVotesAndComments();
    void checklists();
    void attachments();
    void boardMembership();
    void memberPicture();
    void notifications();
    void pagedActivity();
    void logoutRevokesTheToken();
    void push();

private:
    // Creates a card on the service and returns it, or nullptr when the wait fails or the
    // completion count is not exactly one. It returns a pointer, so it cannot use QVERIFY itself,
    // and callers must QVERIFY the result.
    PNPCard *newCard(PNPList *list, const QString &name);

    // Rebuilt by init before every slot and destroyed by cleanup after it, so no store or service
    // state is shared between slots.
    std::unique_ptr<ServiceTestEnvironment> m_env;
    // Passed as the requestor to every call; boardMembership ends by checking that no request
    // remains outstanding for it.
    Requestor m_screen;
    PNPinloom *pinloom() const { return m_env->pinloom(); }
    PNPManagedObjectContext *context() const { return m_env->mainContext(); }
};

// Runs call, then waits on recorder; a timeout, any recorded error (its description becomes the
// failure message) or a completion count other than one makes the enclosing slot return early.
// Passing (void)0 as call only waits for a request started earlier, as
// cardMembersLabelsVotesAndComments does to inspect local state first. The do/while(false) wrapper
// makes the macro a single statement.
#define RUN(recorder, call)                                                                                  \
    do {                                                                                                     \
        call;                                                                                                \
        QVERIFY2(ServiceTestEnvironment::waitFor(recorder), "no callback");                                  \
        QVERIFY2(recorder->errors == 0, qPrintable(recorder->error.description()));                          \
        QCOMPARE(recorder->completions, 1);                                                                  \
    } while (false)

namespace {
// Encodes a size-by-size solid-colour image as PNG bytes held in memory, used as the payload for
// the attachment and avatar uploads.
QByteArray pngBytes(int size)
{
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The buffer must be open for writing before image.save can fill bytes; without it the
    // returned array stays empty.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}
} // namespace

void TestServiceOperations::init()
{
    m_env = std::make_unique<ServiceTestEnvironment>();
    // A failure in init skips the test function, so no slot runs against a half-built environment.
    QVERIFY2(m_env->failure().isEmpty(), qPrintable(m_env->failure()));
}

void TestServiceOperations::cleanup()
{
    m_env.reset();
}

PNPCard *TestServiceOperations::newCard(PNPList *list, const QString &name)
{
    PNPCard *card = PNPCard::insertNew();
    card->setName(name);
    card->setPos(9e6);
    card->setList(list);
    // The board is set as well as the list; cards() checks that the service's idBoard matches the
    // list's board.
    card->setBoard(list->board());
    Recorder create;
    pinloom()->createCard(card, &m_screen, create.objectCompletion<PNPCard>(), create.error());
    // Only the wait and the completion count are checked here, not the error count, so a failed
    // create shows up as nullptr for the caller to reject.
    return ServiceTestEnvironment::waitFor(create) && create->completions == 1 ? card : nullptr;
}

void TestServiceOperations::membersAndOrganizations()
{
    PNPMember *alice = m_env->authorizedMember();
    QVERIFY(alice);
    // The authorized member comes from the environment's seeded data, so its full name is known in
    // advance.
    QCOMPARE(alice->fullName(), QStringLiteral("Alice Archer"));

    Recorder withOrgs;
    RUN(withOrgs,
        pinloom()->getMemberWithOrgs(
            alice, &m_screen, withOrgs.objectCompletion<PNPMember>(), withOrgs.error()));
    // The completion hands back the same member object, which means the organizations were
    // attached to the existing local member rather than a copy.
    QCOMPARE(withOrgs->first(), alice);
    QStringList names;
    for (PNPOrganization *organization : alice->organizations())
        names.append(organization->name());
    // Sorted so the comparison does not depend on the order in which the service returns
    // organizations.
    names.sort();
    QCOMPARE(names, QStringList({ QStringLiteral("acme"), QStringLiteral("guild") }));

    // Found locally only because getMemberWithOrgs stored the organizations in the context.
    PNPOrganization *acme
        = PNPOrganization::findFirstByAttribute(QStringLiteral("name"), QStringLiteral("acme"), context());
    Recorder organization;
    RUN(organization,
        pinloom()->getOrganizationWithMembers(
            acme, &m_screen, organization.objectCompletion<PNPOrganization>(), organization.error()));
    QCOMPARE(organization->first(), acme);
    QCOMPARE(acme->displayName(), QStringLiteral("Acme Corporation"));
    // Loading the organization with its members is what puts bob in the store; later slots look
    // bob up the same way.
    QVERIFY(PNPMember::findFirstByAttribute(QStringLiteral("username"), QStringLiteral("bob"), context()));

    PNPBoard *board = m_env->loadBoard(QStringLiteral("Product Roadmap"));
    QVERIFY(board);
    Recorder search;
    RUN(search,
        pinloom()->searchMembersForBoard(
            board, QStringLiteral("bob"), &m_screen, search.completion(), search.error()));
    QVERIFY(!search->objects.isEmpty());
    // The search is expected to return at most 20 members; the exact match for "bob" is expected
    // first.
    QVERIFY(search->objects.size() <= 20);
    QCOMPARE(static_cast<PNPMember *>(search->first())->username(), QStringLiteral("bob"));
}

void TestServiceOperations::boardsAndLists()
{
    PNPMember *alice = m_env->authorizedMember();
    QVERIFY(alice);
    Recorder boards;
    RUN(boards,
        pinloom()->getBoardsForMember(
            alice, QStringLiteral("open,pinned"), &m_screen, boards.completion(), boards.error()));
    QVERIFY(boards->objects.size() >= 3);
    PNPBoard *roadmap = PNPBoard::findFirstByAttribute(
        QStringLiteral("name"), QStringLiteral("Product Roadmap"), context());
    QVERIFY(roadmap);
    QVERIFY(boards->objects.contains(roadmap));
    // A board-list fetch stores the unseen-activity count key but no actions; the count is bounded
    // at 101 here.
    QVERIFY(roadmap->hasValue(PNPBoard::actionsSinceLastViewCountKey));
    QVERIFY(roadmap->actionsSinceLastViewCount() <= 101);
    QVERIFY(roadmap->actions().isEmpty());

    Recorder full;
    // A full board fetch is what fills open lists, cards and the organization, which the asserts
    // below depend on.
    RUN(full, pinloom()->getBoard(roadmap, &m_screen, full.objectCompletion<PNPBoard>(), full.error()));
    QCOMPARE(full->first(), roadmap);
    // Four open lists: the archived list is excluded from openLists and is fetched separately
    // below.
    QCOMPARE(roadmap->openLists().size(), 4);
    QVERIFY(roadmap->cards().size() >= 8);
    QVERIFY(roadmap->organization());
    QCOMPARE(roadmap->organization()->name(), QStringLiteral("acme"));

    Recorder archivedLists;
    RUN(archivedLists,
        pinloom()->getArchivedListsForBoard(
            roadmap, &m_screen, archivedLists.completion(), archivedLists.error()));
    QCOMPARE(archivedLists->objects.size(), 1);
    QCOMPARE(static_cast<PNPList *>(archivedLists->first())->name(), QStringLiteral("Ideas (old)"));
    Recorder archivedCards;
    RUN(archivedCards,
        pinloom()->getArchivedCardsForBoard(
            roadmap, &m_screen, archivedCards.completion(), archivedCards.error()));
    QCOMPARE(archivedCards->objects.size(), 1);
    QCOMPARE(static_cast<PNPCard *>(archivedCards->first())->name(), QStringLiteral("Old prototype"));

    // A new board, renamed, then moved into an organization.
    PNPBoard *created = PNPBoard::boardWithName(
        QStringLiteral("Made by the client"), nullptr, PNPBoard::visibilityPrivate(), context());
    Recorder create;
    RUN(create,
        pinloom()->createBoard(created, &m_screen, create.objectCompletion<PNPBoard>(), create.error()));
    QCOMPARE(create->first(), created);
    // A 24-character identifier shows the service assigned an id to the local board; memberships
    // are also filled from the answer.
    QCOMPARE(created->identifier().size(), 24);
    QVERIFY(!created->memberships().isEmpty());
    // Each step saves the context so the service's answer is persisted before the next local
    // change is made.
    QVERIFY(created->save());

    created->setName(QStringLiteral("Renamed by the client"));
    Recorder update;
    RUN(update,
        pinloom()->updateBoard(created, &m_screen, update.objectCompletion<PNPBoard>(), update.error()));
    QCOMPARE(created->name(), QStringLiteral("Renamed by the client"));
    QVERIFY(created->save());

    // The organization is changed only locally; updateBoardSettings sends it, and the answer's
    // idOrganization must match it.
    created->setOrganization(roadmap->organization());
    Recorder settings;
    RUN(settings,
        pinloom()->updateBoardSettings(
            created, &m_screen, settings.objectCompletion<PNPBoard>(), settings.error()));
    QCOMPARE(created->idOrganization(), roadmap->organization()->identifier());
    QVERIFY(created->save());

    // Lists: made, then archived.
    PNPList *list = PNPList::insertNew(context());
    list->setName(QStringLiteral("New list"));
    // Position 16384 is the value the slot gives the new list and, in checklists(), the first
    // checklist item.
    list->setPos(16384);
    list->setBoard(created);
    Recorder createList;
    RUN(createList,
        pinloom()->createList(list, &m_screen, createList.objectCompletion<PNPList>(), createList.error()));
    QCOMPARE(createList->first(), list);
    QCOMPARE(list->identifier().size(), 24);
    QCOMPARE(list->idBoard(), created->identifier());
    QVERIFY(list->save());
    // Archiving is a plain list update with closed set; the archived-list fetch below must then
    // return exactly this object.
    list->setClosed(true);
    Recorder archive;
    RUN(archive,
        pinloom()->updateList(list, &m_screen, archive.objectCompletion<PNPList>(), archive.error()));
    QVERIFY(list->closed());
    QVERIFY(list->save());
    Recorder closedLists;
    RUN(closedLists,
        pinloom()->getArchivedListsForBoard(
            created, &m_screen, closedLists.completion(), closedLists.error()));
    // Comparing against the same pointer shows the mapping reused the existing list object rather
    // than creating a second one.
    QCOMPARE(closedLists->objects, QList<PNPManagedObject *>({ list }));
}

void TestServiceOperations::cards()
{
    PNPBoard *board = m_env->loadBoard(QStringLiteral("Product Roadmap"));
    QVERIFY(board);
    // The first open list is used as the target list for new cards in this and the next two slots.
    PNPList *backlog = board->openLists().first();

    PNPCard *card = newCard(backlog, QStringLiteral("Card from the client"));
    QVERIFY(card);
    QCOMPARE(card->identifier().size(), 24);
    QCOMPARE(card->idBoard(), board->identifier());
    // idShort is assigned by the service and is later used as the number for getCardByNumber.
    QVERIFY(card->idShort() > 0);

    // A PNPLocalCard is also accepted by createCard, and the completion returns that same object
    // once it has a service identifier.
    PNPLocalCard *local = PNPLocalCard::insertNew(context());
    local->setName(QStringLiteral("Made offline"));
    local->setPos(9.5e6);
    local->setList(backlog);
    Recorder delivered;
    RUN(delivered,
        pinloom()->createCard(local, &m_screen, delivered.objectCompletion<PNPCard>(), delivered.error()));
    QCOMPARE(delivered->first(), local);
    QCOMPARE(local->identifier().size(), 24);

    card->setDesc(QStringLiteral("Written by the client"));
    Recorder update;
    RUN(update, pinloom()->updateCard(card, &m_screen, update.objectCompletion<PNPCard>(), update.error()));
    QVERIFY(card->save());

    Recorder byNumber;
    RUN(byNumber,
        pinloom()->getCardByNumber(QString::number(card->idShort()), board->identifier(), &m_screen,
            byNumber.objectCompletion<PNPCard>(), byNumber.error()));
    QCOMPARE(byNumber->first(), card);
    QCOMPARE(card->desc(), QStringLiteral("Written by the client"));

    // The short link is taken as the last path segment of the card's URL.
    const QString shortLink = card->url().section(u'/', -1);
    QVERIFY(!shortLink.isEmpty());
    Recorder byShortLink;
    RUN(byShortLink,
        pinloom()->getCardByShortlink(
            shortLink, &m_screen, byShortLink.objectCompletion<PNPCard>(), byShortLink.error()));
    QCOMPARE(byShortLink->first(), card);

    PNPCard *onboarding = PNPCard::findFirstByAttribute(
        QStringLiteral("name"), QStringLiteral("Redesign the onboarding flow"), context());
    QVERIFY(onboarding);
    Recorder get;
    // A single-card fetch loads checklists with their items: the seeded card has one checklist of
    // four items.
    RUN(get, pinloom()->getCard(onboarding, &m_screen, get.objectCompletion<PNPCard>(), get.error()));
    QCOMPARE(onboarding->checklists().size(), 1);
    QCOMPARE(onboarding->checklists().first()->items().size(), 4);

    Recorder remove;
    RUN(remove, pinloom()->deleteCard(card, &m_screen, remove.objectCompletion<PNPCard>(), remove.error()));
    // Deletion completes with no object, and the local card stays findable by identifier, so
    // deleting on the service does not remove the local copy.
    QCOMPARE(remove->first(), nullptr);
    QCOMPARE(PNPCard::findByIdentifier(card->identifier(), context()), card);
    Recorder gone;
    // Not wrapped in RUN because an error is expected here: exactly one error with status 404 for
    // the deleted card.
    pinloom()->getCard(card, &m_screen, gone.objectCompletion<PNPCard>(), gone.error());
    QVERIFY(ServiceTestEnvironment::waitFor(gone));
    QCOMPARE(gone->errors, 1);
    QCOMPARE(gone->status, 404);
}

void TestServiceOperations::cardMembersLabelsVotesAndComments()
{
    PNPBoard *board = m_env->loadBoard(QStringLiteral("Product Roadmap"));
    QVERIFY(board);
    PNPCard *card = newCard(board->openLists().first(), QStringLiteral("People and labels"));
    QVERIFY(card);
    PNPMember *alice = m_env->authorizedMember();
    PNPMember *bob
        = PNPMember::findFirstByAttribute(QStringLiteral("username"), QStringLiteral("bob"), context());
    QVERIFY(alice && bob);

    Recorder addMember;
    // Not wrapped in RUN so the membership can be checked locally before the service answers.
    pinloom()->addMember(bob, card, &m_screen, addMember.completion(), addMember.error());
    QVERIFY(card->members().contains(bob)); // made locally before the answer
    // The call was already issued above; this only waits and applies RUN's error and completion
    // checks.
    RUN(addMember, (void)0);
    // The completion returns the card's members, which must include bob.
    QVERIFY(addMember->objects.contains(bob));
    Recorder removeMember;
    RUN(removeMember,
        pinloom()->removeMember(bob, card, &m_screen, removeMember.completion(), removeMember.error()));
    QVERIFY(!card->members().contains(bob));

    const PNPLabel green = PNPLabel::labelWithColor(PNPLabelColorGreen);
    Recorder addLabel;
    // Labels are passed as values built from a colour; after each change the card is saved so the
    // next step starts from the stored state.
    RUN(addLabel, pinloom()->addLabel(green, card, &m_screen, addLabel.completion(), addLabel.error()));
    QVERIFY(card->hasLabelOfColor(PNPLabelColorGreen));
    QVERIFY(card->save());
    Recorder removeLabel;
    RUN(removeLabel,
        pinloom()->removeLabel(green, card, &m_screen, removeLabel.completion(), removeLabel.error()));
    QVERIFY(!card->hasLabelOfColor(PNPLabelColorGreen));
    QVERIFY(card->save());

    Recorder vote;
    // Votes are only checked for success; the service's vote count is not asserted.
    RUN(vote, pinloom()->addMemberVote(alice, card, &m_screen, vote.completion(), vote.error()));
    Recorder unvote;
    RUN(unvote, pinloom()->removeMemberVote(alice, card, &m_screen, unvote.completion(), unvote.error()));

    // The local comment is saved before posting, and the completion returns the comment action the
    // service created.
    PNPLocalComment *comment = PNPLocalComment::insertNew(context());
    comment->setText(QStringLiteral("Posted by the client"));
    comment->setCard(card);
    QVERIFY(context()->save());
    Recorder post;
    RUN(post,
        pinloom()->postLocalComment(comment, &m_screen, post.objectCompletion<PNPAction>(), post.error()));
    auto *action = static_cast<PNPAction *>(post->first());
    QVERIFY(action);
    QCOMPARE(action->type(), QStringLiteral("commentCard"));
    QCOMPARE(action->commentText(), QStringLiteral("Posted by the client"));
    // The local comment is linked to the action from the answer, so the pair can be saved
    // together.
    QCOMPARE(comment->action(), action);
    QVERIFY(context()->save());

    Recorder reload;
    // A fresh card fetch confirms the member and label removals reached the service and that the
    // posted comment is counted in the badges.
    RUN(reload, pinloom()->getCard(card, &m_screen, reload.objectCompletion<PNPCard>(), reload.error()));
    QVERIFY(card->members().isEmpty());
    QVERIFY(card->labels().isEmpty());
    QCOMPARE(card->badgesComments(), 1);
}

void TestServiceOperations::checklists()
{
    PNPBoard *board = m_env->loadBoard(QStringLiteral("Product Roadmap"));
    QVERIFY(board);
    PNPCard *card = newCard(board->openLists().first(), QStringLiteral("With checklists"));
    QVERIFY(card);

    // A lambda returning a pointer cannot use QVERIFY, so it returns nullptr unless the wait
    // succeeds and the completion yields this same checklist.
    const auto makeChecklist = [&](const QString &name) -> PNPChecklist * {
        PNPChecklist *checklist = PNPChecklist::insertNew(context());
        checklist->setName(name);
        checklist->setCard(card);
        Recorder create;
        pinloom()->createChecklist(
            checklist, &m_screen, create.objectCompletion<PNPChecklist>(), create.error());
        return ServiceTestEnvironment::waitFor(create) && create->first() == checklist ? checklist : nullptr;
    };
    PNPChecklist *first = makeChecklist(QStringLiteral("Checklist"));
    PNPChecklist *second = makeChecklist(QStringLiteral("Second"));
    QVERIFY(first && second);
    QCOMPARE(first->identifier().size(), 24);

    PNPChecklistItem *item = PNPChecklistItem::insertNew(context());
    item->setName(QStringLiteral("Move me"));
    item->setPos(16384);
    item->setChecklist(first);
    Recorder createItem;
    RUN(createItem,
        pinloom()->createChecklistItem(
            item, &m_screen, createItem.objectCompletion<PNPChecklistItem>(), createItem.error()));
    QCOMPARE(createItem->first(), item);
    // The state was never set locally, so "incomplete" is the value from the service's answer.
    QCOMPARE(item->state(), QStringLiteral("incomplete"));
    QVERIFY(item->save());

    item->setState(QStringLiteral("complete"));
    Recorder move;
    RUN(move,
        pinloom()->updateChecklistItem(
            item, second, &m_screen, move.objectCompletion<PNPChecklistItem>(), move.error()));
    QCOMPARE(item->checklist(), second);
    QCOMPARE(item->state(), QStringLiteral("complete"));
    QVERIFY(item->save());

    second->setName(QStringLiteral("Renamed checklist"));
    Recorder rename;
    RUN(rename,
        pinloom()->updateChecklist(
            second, &m_screen, rename.objectCompletion<PNPChecklist>(), rename.error()));
    QVERIFY(second->save());

    first->setCard(card);
    item->setChecklist(second);
    Recorder reload;
    RUN(reload, pinloom()->getCard(card, &m_screen, reload.objectCompletion<PNPCard>(), reload.error()));
    QCOMPARE(second->name(), QStringLiteral("Renamed checklist"));
    // After the reload the item belongs only to the second checklist, and the first has no items.
    QCOMPARE(second->items(), QList<PNPChecklistItem *>({ item }));
    QVERIFY(first->items().isEmpty());

    Recorder convert;
    RUN(convert,
        pinloom()->convertChecklistItemToCard(item, &m_screen, convert.emptyCompletion(), convert.error()));
    PNPChecklistItem *other = PNPChecklistItem::insertNew(context());
    other->setName(QStringLiteral("Delete me"));
    // No position is set for this item, unlike the first; it only needs to exist so its deletion
    // can be exercised.
    other->setChecklist(first);
    Recorder createOther;
    RUN(createOther,
        pinloom()->createChecklistItem(
            other, &m_screen, createOther.objectCompletion<PNPChecklistItem>(), createOther.error()));
    Recorder deleteItem;
    RUN(deleteItem,
        pinloom()->deleteChecklistItem(other, &m_screen, deleteItem.completion(), deleteItem.error()));
    Recorder deleteChecklist;
    RUN(deleteChecklist,
        pinloom()->deleteChecklist(
            first, &m_screen, deleteChecklist.objectCompletion<PNPChecklist>(), deleteChecklist.error()));
    // Deleting a checklist completes with no object, as deleteCard does.
    QCOMPARE(deleteChecklist->first(), nullptr);

    Recorder after;
    RUN(after, pinloom()->getCard(card, &m_screen, after.objectCompletion<PNPCard>(), after.error()));
    QCOMPARE(card->checklists(), QList<PNPChecklist *>({ second }));
    QVERIFY(second->items().isEmpty()); // the converted item became a card
}

void TestServiceOperations::attachments()
{
    PNPBoard *board = m_env->loadBoard(QStringLiteral("Product Roadmap"));
    QVERIFY(board);
    PNPCard *card = PNPCard::findFirstByAttribute(
        QStringLiteral("name"), QStringLiteral("Redesign the onboarding flow"), context());
    QVERIFY(card);
    // The seeded card starts with two attachments; the count is checked again after the upload is
    // deleted.
    const qsizetype before = card->attachments().size();
    QCOMPARE(before, 2);

    PNPAttachment *attachment = PNPAttachment::insertNew(context());
    attachment->setName(QStringLiteral("photo.png"));
    attachment->setMimeType(QStringLiteral("image/png"));
    attachment->setFile(pngBytes(600));
    attachment->setCard(card);
    Recorder upload;
    RUN(upload,
        pinloom()->addAttachment(
            attachment, &m_screen, upload.completion(), upload.progress(), upload.error()));
    // The completion returns the card's whole attachment list, one longer than before.
    QCOMPARE(upload->objects.size(), before + 1);
    QVERIFY(!upload->objects.contains(attachment)); // objects made by the mapping
    QVERIFY(!upload->progress.isEmpty());
    QCOMPARE(upload->progress.last(), 1.0f);
    // Progress values must never go down and, as checked above, end at exactly 1.0.
    for (qsizetype i = 1; i < upload->progress.size(); ++i)
        QVERIFY(upload->progress.at(i) >= upload->progress.at(i - 1));
    PNPAttachment *uploaded = nullptr;
    // The uploaded object is found by name; if several matched, the last one would be used.
    for (PNPManagedObject *object : upload->objects)
        if (static_cast<PNPAttachment *>(object)->name() == QStringLiteral("photo.png"))
            uploaded = static_cast<PNPAttachment *>(object);
    QVERIFY(uploaded);
    QCOMPARE(uploaded->mimeType(), QStringLiteral("image/png"));
    // The local placeholder is deleted because the object from the answer stands for the upload;
    // the uploaded object is then tied to the card and saved.
    context()->deleteObject(attachment);
    uploaded->setCard(card);
    QVERIFY(context()->save());

    Recorder remove;
    RUN(remove, pinloom()->deleteAttachment(uploaded, &m_screen, remove.completion(), remove.error()));
    Recorder reload;
    // The board is reloaded to show that the deletion reached the service and the attachment count
    // is back to two.
    RUN(reload, pinloom()->getBoard(board, &m_screen, reload.objectCompletion<PNPBoard>(), reload.error()));
    QCOMPARE(card->attachments().size(), before);
}

void TestServiceOperations::boardMembership()
{
    PNPBoard *board = m_env->loadBoard(QStringLiteral("Product Roadmap"));
    QVERIFY(board);
    Recorder search;
    RUN(search,
        pinloom()->searchMembersForBoard(
            board, QStringLiteral("dave"), &m_screen, search.completion(), search.error()));
    QVERIFY(!search->objects.isEmpty());
    auto *dave = static_cast<PNPMember *>(search->first());
    QCOMPARE(dave->username(), QStringLiteral("dave"));
    QVERIFY(!board->members().contains(dave));

    Recorder add;
    // The board overload of addMember completes with the board, whose memberships now include
    // dave.
    RUN(add, pinloom()->addMember(dave, board, &m_screen, add.objectCompletion<PNPBoard>(), add.error()));
    QCOMPARE(add->first(), board);
    QVERIFY(board->members().contains(dave));
    PNPBoardMembership *membership = nullptr;
    for (PNPBoardMembership *m : board->memberships())
        if (m->idMember() == dave->identifier())
            membership = m;
    QVERIFY(membership);
    // A newly added member gets "normal" as the member type from the service.
    QCOMPARE(membership->memberType(), QStringLiteral("normal"));

    membership->setMemberType(QStringLiteral("admin"));
    Recorder role;
    // The role change uses an empty completion, so it is confirmed by the members-and-memberships
    // reload that follows.
    RUN(role, pinloom()->updateBoardMembership(membership, &m_screen, role.emptyCompletion(), role.error()));
    Recorder reload;
    RUN(reload,
        pinloom()->getBoardWithJustMembersAndMemberships(
            board, &m_screen, reload.objectCompletion<PNPBoard>(), reload.error()));
    QCOMPARE(membership->memberType(), QStringLiteral("admin"));

    Recorder remove;
    RUN(remove, pinloom()->removeMember(dave, board, &m_screen, remove.emptyCompletion(), remove.error()));
    Recorder invite;
    // Inviting by e-mail adds a new member named "New Person" to the board; dave, removed just
    // before, must not reappear.
    RUN(invite,
        pinloom()->addNewMemberWithEmail(QStringLiteral("new.person@example.com"),
            QStringLiteral("New Person"), board, &m_screen, invite.objectCompletion<PNPBoard>(),
            invite.error()));
    QCOMPARE(invite->first(), board);
    QVERIFY(!board->members().contains(dave));
    bool invited = false;
    for (PNPMember *member : board->members())
        invited = invited || member->fullName() == QStringLiteral("New Person");
    QVERIFY(invited);
    // After every call has completed, no request is still registered for m_screen.
    QCOMPARE(pinloom()->outstandingRequestCountForRequestor(&m_screen), 0);
}

void TestServiceOperations::memberPicture()
{
    PNPMember *alice = m_env->authorizedMember();
    QVERIFY(alice);
    Recorder upload;
    RUN(upload,
        pinloom()->updateAvatarForMember(alice, pngBytes(64), QStringLiteral("image/png"), &m_screen,
            upload.objectCompletion<PNPMember>(), upload.error()));
    QCOMPARE(upload->first(), alice);
    QVERIFY(!alice->avatarHash().isEmpty());
    Recorder initials;
    RUN(initials,
        pinloom()->useInitialsForAvatarForMember(
            alice, &m_screen, initials.objectCompletion<PNPMember>(), initials.error()));
    QCOMPARE(initials->first(), alice);
    QVERIFY(alice->avatarHash().isEmpty());
}

void TestServiceOperations::notifications()
{
    PNPMember *alice = m_env->authorizedMember();
    QVERIFY(alice);
    Recorder page;
    RUN(page,
        pinloom()->loadSubmodelsForModel(alice, PNPAction::entityDescription(),
            pinloom()->notificationsUrlForMember(alice, 10, false), 10, false, &m_screen, page.completion(),
            page.error()));
    QVERIFY(!page->objects.isEmpty());
    QCOMPARE(alice->notifications().size(), page->objects.size());
    // The oldest notification date is recorded on the member, which is what paging to older pages
    // relies on.
    QVERIFY(alice->dateOldestNotification().isValid());
    QList<PNPAction *> unread = alice->unreadNotifications();
    QVERIFY(!unread.isEmpty());

    PNPAction *first = unread.first();
    // The read flag is changed locally, and updateNotification sends it; the answer must keep it
    // cleared.
    first->setUnread(false);
    Recorder read;
    RUN(read,
        pinloom()->updateNotification(first, &m_screen, read.objectCompletion<PNPAction>(), read.error()));
    QCOMPARE(read->first(), first);
    QVERIFY(!first->unread());
    QVERIFY(context()->save());

    // Takes no requestor or callback: local unread flags are cleared at once, and the request is
    // then left to finish by itself.
    pinloom()->markAllNotificationsAsReadForMember(alice);
    QVERIFY(alice->unreadNotifications().isEmpty());
    QCOMPARE(pinloom()->httpClient()->requests().size(), 1); // sent, but registered for nobody
    QVERIFY(pinloom()->requestsByObjectKey().isEmpty());
    // Waits for the mark-all request to finish before the later fetches read the service state.
    QTRY_VERIFY(pinloom()->httpClient()->requests().isEmpty());
    QVERIFY(context()->save());

    Recorder more;
    RUN(more,
        pinloom()->loadSubmodelsForModel(alice, PNPAction::entityDescription(),
            pinloom()->notificationsUrlForMember(alice, 10, true), 10, true, &m_screen, more.completion(),
            more.error()));
    // Stored as unread again locally: only the service's answer can make them read.
    for (PNPAction *notification : alice->notifications())
        notification->setUnread(true);
    QVERIFY(context()->save());
    Recorder all;
    RUN(all,
        pinloom()->getUrl(pinloom()->notificationsUrlForMember(alice, 50, false),
            PNPAction::entityDescription(), &m_screen, all.completion(), all.error()));
    QVERIFY(!all->objects.isEmpty());
    for (PNPManagedObject *object : all->objects)
        QVERIFY2(!static_cast<PNPAction *>(object)->unread(),
            qPrintable(static_cast<PNPAction *>(object)->type()));
}

void TestServiceOperations::pagedActivity()
{
    PNPBoard *board = m_env->loadBoard(QStringLiteral("Product Roadmap"));
    QVERIFY(board);
    Recorder first;
    RUN(first,
        pinloom()->loadSubmodelsForModel(board, PNPAction::entityDescription(),
            pinloom()->actionsUrlForBoard(board, 10, false), 10, false, &m_screen, first.completion(),
            first.error()));
    // The first page is exactly ten actions, and the board records the date of the oldest one.
    QCOMPARE(first->objects.size(), 10);
    const QDateTime oldest = board->dateOldestAction();
    QVERIFY(oldest.isValid());
    Recorder next;
    RUN(next,
        pinloom()->loadSubmodelsForModel(board, PNPAction::entityDescription(),
            pinloom()->actionsUrlForBoard(board, 10, true), 10, true, &m_screen, next.completion(),
            next.error()));
    // The older page must share no objects with the first page, be strictly older, and move the
    // board's oldest date further back.
    QVERIFY(!next->objects.isEmpty());
    for (PNPManagedObject *object : next->objects) {
        QVERIFY(!first->objects.contains(object));
        QVERIFY(static_cast<PNPAction *>(object)->date() < oldest);
    }
    QVERIFY(board->dateOldestAction() < oldest);
}

void TestServiceOperations::logoutRevokesTheToken()
{
    // Sends a request outside the client, with the environment's token in the header, waiting up
    // to 20 seconds. With no HTTP status the attribute is invalid and toInt returns 0.
    const auto status = [this] {
        QNetworkAccessManager manager;
        QNetworkRequest request(QUrl(m_env->server().apiUrl().toString() + QStringLiteral("/members/me")));
        request.setRawHeader("Authorization", m_env->server().authorizationHeader(m_env->token()));
        std::unique_ptr<QNetworkReply> reply(manager.get(request));
        QSignalSpy finished(reply.get(), &QNetworkReply::finished);
        finished.wait(20000);
        return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    };
    QCOMPARE(status(), 200);
    pinloom()->logoutWithCompletion([] {});
    // Waits for the log-out requests to finish before checking the token; a 401 afterwards shows
    // the token was revoked on the service.
    QTRY_VERIFY(pinloom()->httpClient()->requests().isEmpty());
    QCOMPARE(status(), 401);
}

void TestServiceOperations::push()
{
    QSignalSpy opened(pinloom(), &PNPinloom::didOpenAppFromRemoteNotification);
    QSignalSpy received(pinloom(), &PNPinloom::didReceiveRemoteNotification);
    const QVariantMap payload { { QStringLiteral("idBoard"), QStringLiteral("b") },
        { QStringLiteral("idCard"), QStringLiteral("c") } };
    // Delivered twice, once with each flag value; between them exactly one of each signal is
    // emitted, and the open signal carries the payload unchanged.
    pinloom()->applicationDidReceiveRemoteNotification(payload, false);
    pinloom()->applicationDidReceiveRemoteNotification(payload, true);
    QCOMPARE(received.size(), 1);
    QCOMPARE(opened.size(), 1);
    QCOMPARE(opened.first().first().toMap(), payload);

    // Counts pending requests with the given method to the device path; each bool comparison adds
    // 0 or 1.
    const auto deviceRequests = [this](const QString &method) {
        int count = 0;
        for (PNPRequest *request : pinloom()->httpClient()->requests())
            count += request->HTTPMethod() == method
                && request->resourcePath() == QStringLiteral("/devices/0aff");
        return count;
    };
    // The raw token bytes become the string "0aff", and registering sends a single PUT to that
    // device path.
    pinloom()->applicationDidRegisterForRemoteNotificationsWithDeviceToken(QByteArrayLiteral("\x0a\xff"));
    QCOMPARE(pinloom()->deviceToken(), QStringLiteral("0aff"));
    QCOMPARE(deviceRequests(QStringLiteral("PUT")), 1);
    QTRY_VERIFY(pinloom()->httpClient()->requests().isEmpty());

    bool done = false;
    // The completion runs before logoutWithCompletion returns, so done is checked at once with no
    // wait.
    pinloom()->logoutWithCompletion([&done] { done = true; });
    QVERIFY(done);
    QCOMPARE(deviceRequests(QStringLiteral("DELETE")), 1); // not cancelled by the log-out's own reset
    QVERIFY(!pinloom()->registerForPush()); // signed out: nothing is sent
    QTRY_VERIFY(pinloom()->httpClient()->requests().isEmpty());
}

// Runs the tests under a QCoreApplication, with no GUI, and the moc include supplies the
// meta-object code for the test class's slots.
QTEST_GUILESS_MAIN(TestServiceOperations)
#include "tst_service_operations.moc"
