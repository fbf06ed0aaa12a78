// The service context's operations on cards, their members, labels, votes and comments, checklists, check
// items and attachments.
#include "PNPinloom.h"

#include "PNPAction.h"
#include "PNPAttachment.h"
#include "PNPCard.h"
#include "PNPChecklist.h"
#include "PNPChecklistItem.h"
#include "PNPLocalComment.h"
#include "PNPMappingProvider.h"
#include "PNPMember.h"
#include "PNPObjectLoader.h"
#include "PNPOutgoingFields.h"
#include "PNPRoutes.h"
#include "PNPSerializedBodies.h"

namespace {
const PNPObjectMapping &mappingNamed(const QString &className)
{
    // The pointer from the provider is dereferenced directly, so every className passed here must
    // be one the shared provider has a mapping for.
    return *PNPMappingProvider::shared().mappingForClass(className);
}
} // namespace

// ---- Cards ----

void PNPinloom::getCard(
    PNPCard *card, QObject *requestor, PNPCardCompletionBlock completion, PNPErrorBlock error)
{
    // Passes the card itself as the target. The lookups by number and by shortlink below pass the
    // card entity description instead, since they have no object yet.
    getUrl(urlForCard(card), card, requestor, completionBlockWithCardCompletionBlock(std::move(completion)),
        std::move(error));
}

void PNPinloom::getCardByNumber(const QString &number, const QString &boardId, QObject *requestor,
    PNPCardCompletionBlock completion, PNPErrorBlock error)
{
    // The number is resolved within the board named by boardId.
    getUrl(urlForCardByNumber(number, boardId), PNPCard::entityDescription(), requestor,
        completionBlockWithCardCompletionBlock(std::move(completion)), std::move(error));
}

void PNPinloom::getCardByShortlink(
    const QString &shortLink, QObject *requestor, PNPCardCompletionBlock completion, PNPErrorBlock error)
{
    getUrl(urlForCardByShortlink(shortLink), PNPCard::entityDescription(), requestor,
        completionBlockWithCardCompletionBlock(std::move(completion)), std::move(error));
}

void PNPinloom::createCard(PNPCard *card, QObject *requestor, PNPCardCompletionBlock completion,
    PNPErrorBlock error, const QString &idempotencyKey)
{
    // The idempotency key is forwarded unchanged to createObject.
    createObject(card, requestor, completionBlockWithCardCompletionBlock(std::move(completion)),
        std::move(error), idempotencyKey);
}

void PNPinloom::updateCard(
    PNPCard *card, QObject *requestor, PNPCardCompletionBlock completion, PNPErrorBlock error, bool blocking)
{
    // The blocking flag reaches only updateObject; the other card calls take no such flag.
    updateObject(card, requestor, completionBlockWithCardCompletionBlock(std::move(completion)),
        std::move(error), blocking);
}

void PNPinloom::deleteCard(
    PNPCard *card, QObject *requestor, PNPCardCompletionBlock completion, PNPErrorBlock error)
{
    // Uses the delete path that expects a null response body. It still wraps the completion as a
    // card completion.
    deleteObjectWithNullResponse(
        card, requestor, completionBlockWithCardCompletionBlock(std::move(completion)), std::move(error));
}

void PNPinloom::addMember(
    PNPMember *member, PNPCard *card, QObject *requestor, PNPCompletionBlock completion, PNPErrorBlock error)
{
    // The card's member set changes locally before the request is sent. Nothing in this method
    // reverts it: the error block goes straight to send.
    card->addMembersObject(member);
    PNPObjectLoader *loader = loaderWithResourcePath(
        PNPRequestMethod::Post, membersUrlForCard(card), mappingNamed(QStringLiteral("PNPMember")));
    // The POST body carries the member value, and the response is mapped with the PNPMember
    // mapping.
    loader->setJSONBody(PNPSerializedBodies::memberValue(member));
    send(loader, requestor, std::move(completion), {}, std::move(error), false);
}

void PNPinloom::removeMember(
    PNPMember *member, PNPCard *card, QObject *requestor, PNPCompletionBlock completion, PNPErrorBlock error)
{
    // As with addMember, the local removal happens first and is not undone here on failure.
    card->removeMembersObject(member);
    send(loaderWithResourcePath(
             PNPRequestMethod::Delete, urlForMember(member, card), mappingNamed(QStringLiteral("PNPMember"))),
        requestor, std::move(completion), {}, std::move(error), false);
}

void PNPinloom::addLabel(const PNPLabel &label, PNPCard *card, QObject *requestor,
    PNPCompletionBlock completion, PNPErrorBlock error)
{
    // The label is added to the card locally before the POST.
    card->addLabel(label);
    PNPObjectLoader *loader = loaderWithResourcePath(
        PNPRequestMethod::Post, labelsUrlForCard(card), mappingNamed(QStringLiteral("PNPLabel")));
    // Only the label's colour string goes into the body.
    loader->setJSONBody(PNPSerializedBodies::labelValue(label.colorString()));
    send(loader, requestor, std::move(completion), {}, std::move(error), false);
}

void PNPinloom::removeLabel(const PNPLabel &label, PNPCard *card, QObject *requestor,
    PNPCompletionBlock completion, PNPErrorBlock error)
{
    card->removeLabel(label);
    send(loaderWithResourcePath(
             PNPRequestMethod::Delete, urlForLabel(label, card), mappingNamed(QStringLiteral("PNPLabel"))),
        requestor, std::move(completion), {}, std::move(error), false);
}

void PNPinloom::addMemberVote(
    PNPMember *member, PNPCard *card, QObject *requestor, PNPCompletionBlock completion, PNPErrorBlock error)
{
    // Unlike addMember, nothing on the card changes locally. The response is mapped with the plain
    // value mapping, not an object mapping.
    PNPObjectLoader *loader = loaderWithResourcePath(
        PNPRequestMethod::Post, membersVotedUrlForCard(card), PNPMappingProvider::shared().valueMapping());
    loader->setJSONBody(PNPSerializedBodies::memberValue(member));
    send(loader, requestor, std::move(completion), {}, std::move(error), false);
}

void PNPinloom::removeMemberVote(
    PNPMember *member, PNPCard *card, QObject *requestor, PNPCompletionBlock completion, PNPErrorBlock error)
{
    send(loaderWithResourcePath(PNPRequestMethod::Delete, urlForMemberVote(member, card),
             PNPMappingProvider::shared().valueMapping()),
        requestor, std::move(completion), {}, std::move(error), false);
}

void PNPinloom::postLocalComment(PNPLocalComment *comment, QObject *requestor,
    PNPActionCompletionBlock completion, PNPErrorBlock error, const QString &idempotencyKey)
{
    // The path comes from the routes for the comment under POST. The reply is mapped as a
    // PNPAction.
    PNPObjectLoader *loader = loaderWithResourcePath(PNPRequestMethod::Post,
        PNPRoutes::pathForObject(comment, PNPRequestMethod::Post), mappingNamed(QStringLiteral("PNPAction")));
    loader->setJSONBody(PNPSerializedBodies::localComment(comment));
    // The key is attached to the loader so the same key can be resent with a retried post.
    loader->setIdempotencyKey(idempotencyKey);
    // The lambda keeps the raw comment pointer, so the comment must still exist when the request
    // completes. It links the returned action to the comment before the caller's completion runs,
    // so that completion already sees the link.
    auto linked = [comment, completion = std::move(completion)](PNPAction *action) {
        comment->setAction(action);
        // An empty completion is allowed; the link is still made.
        if (completion)
            completion(action);
    };
    // Passes true as the final send flag, as the checklist and check item creations do; the other
    // sends in these files pass false.
    send(loader, requestor, completionBlockWithActionCompletionBlock(std::move(linked)), {}, std::move(error),
        true);
}

// ---- Checklists and check items ----

void PNPinloom::createChecklist(
    PNPChecklist *checklist, QObject *requestor, PNPChecklistCompletionBlock completion, PNPErrorBlock error)
{
    // The path and serialized body are built first. The checklist itself goes to the loader as its
    // fourth argument, unlike the member and label posts.
    const QString path = PNPRoutes::pathForObject(checklist, PNPRequestMethod::Post);
    const QByteArray body = PNPSerializedBodies::newChecklist(checklist);
    PNPObjectLoader *loader
        = loaderWithResourcePath(PNPRequestMethod::Post, path, mappingForObject(checklist), checklist);
    loader->setJSONBody(body);
    send(loader, requestor, completionBlockWithChecklistCompletionBlock(std::move(completion)), {},
        std::move(error), true);
}

void PNPinloom::updateChecklist(
    PNPChecklist *checklist, QObject *requestor, PNPChecklistCompletionBlock completion, PNPErrorBlock error)
{
    updateObject(checklist, requestor, completionBlockWithChecklistCompletionBlock(std::move(completion)),
        std::move(error));
}

void PNPinloom::deleteChecklist(
    PNPChecklist *checklist, QObject *requestor, PNPChecklistCompletionBlock completion, PNPErrorBlock error)
{
    deleteObjectWithNullResponse(checklist, requestor,
        completionBlockWithChecklistCompletionBlock(std::move(completion)), std::move(error));
}

void PNPinloom::createChecklistItem(PNPChecklistItem *item, QObject *requestor,
    PNPChecklistItemCompletionBlock completion, PNPErrorBlock error)
{
    // Same shape as createChecklist, with the check item's own route, body and mapping.
    const QString path = PNPRoutes::pathForObject(item, PNPRequestMethod::Post);
    const QByteArray body = PNPSerializedBodies::newChecklistItem(item);
    PNPObjectLoader *loader
        = loaderWithResourcePath(PNPRequestMethod::Post, path, mappingForObject(item), item);
    loader->setJSONBody(body);
    send(loader, requestor, completionBlockWithChecklistItemCompletionBlock(std::move(completion)), {},
        std::move(error), true);
}

void PNPinloom::updateChecklistItem(PNPChecklistItem *item, PNPChecklist *newChecklist, QObject *requestor,
    PNPChecklistItemCompletionBlock completion, PNPErrorBlock error)
{
    // The service knows the item under its old checklist; "idChecklist" says where it goes.
    PNPChecklist *oldChecklist = item->checklist();
    // The old checklist is saved first because the PUT URL below is built under it. Only after
    // that is the item moved locally.
    item->setChecklist(newChecklist);
    QVariantMap fields = PNPOutgoingFields::pnpChangedValues(item);
    // The destination goes in explicitly, and a null newChecklist gives an empty id. Example:
    // moving an item from checklist A to B builds the URL with A while the fields carry B's
    // identifier.
    fields.insert(QStringLiteral("idChecklist"), newChecklist ? newChecklist->identifier() : QString());
    PNPObjectLoader *loader = loaderWithResourcePath(
        PNPRequestMethod::Put, checkItemUrlForItem(item, oldChecklist), mappingForObject(item), item);
    // Sent as form fields rather than a JSON body, alongside whatever pnpChangedValues reported
    // for the item.
    loader->setFormFields(fields);
    send(loader, requestor, completionBlockWithChecklistItemCompletionBlock(std::move(completion)), {},
        std::move(error), false);
}

void PNPinloom::deleteChecklistItem(
    PNPChecklistItem *item, QObject *requestor, PNPCompletionBlock completion, PNPErrorBlock error)
{
    // No typed wrapper here: the generic completion is passed straight through.
    deleteObjectWithNullResponse(item, requestor, std::move(completion), std::move(error));
}

void PNPinloom::convertChecklistItemToCard(
    PNPChecklistItem *item, QObject *requestor, PNPEmptyCompletionBlock completion, PNPErrorBlock error)
{
    // A bare request with no object mapping, so no objects are expected back for the caller.
    PNPRequest *request
        = requestWithResourcePath(PNPRequestMethod::Post, convertToCardUrlForChecklistItem(item));
    // Both ids go as form fields. An item without a checklist sends an empty idChecklist.
    request->setFormFields(
        { { QStringLiteral("idChecklist"), item->checklist() ? item->checklist()->identifier() : QString() },
            { QStringLiteral("idCheckItem"), item->identifier() } });
    send(
        request, requestor,
        [completion = std::move(completion)](const QList<PNPManagedObject *> &) {
            if (completion)
                completion();
        },
        {}, std::move(error), false);
}

// ---- Attachments ----

void PNPinloom::addAttachment(PNPAttachment *attachment, QObject *requestor, PNPCompletionBlock completion,
    PNPPercentCompleteBlock percentComplete, PNPErrorBlock error)
{
    // The URL is the attachments URL of the attachment's card, so the card must be set before this
    // call.
    PNPObjectLoader *loader = loaderWithResourcePath(PNPRequestMethod::Post,
        attachmentsUrlForCard(attachment->card()), mappingNamed(QStringLiteral("PNPAttachment")));
    // The file goes as the body with its MIME type and name.
    loader->setFileBody(attachment->file(), attachment->mimeType(), attachment->name());
    // This is the only send in these files that gets a progress block; every other send passes an
    // empty one.
    send(loader, requestor, std::move(completion), std::move(percentComplete), std::move(error), false);
}

void PNPinloom::deleteAttachment(
    PNPAttachment *attachment, QObject *requestor, PNPCompletionBlock completion, PNPErrorBlock error)
{
    // Deletes through the null-response path, passing the generic completion unchanged.
    deleteObjectWithNullResponse(attachment, requestor, std::move(completion), std::move(error));
}
