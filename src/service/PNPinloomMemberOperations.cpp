// The service context's operations about people and messages: the signed-in member, organizations, member
// search, board membership and invitations, member pictures, notifications, and paged history.
#include "PNPinloom.h"

#include "PNPAction.h"
#include "PNPBoard.h"
#include "PNPBoardMembership.h"
#include "PNPInternalInconsistencyException.h"
#include "PNPMappingProvider.h"
#include "PNPMember.h"
#include "PNPModelWithSubmodels.h"
#include "PNPObjectLoader.h"
#include "PNPOrganization.h"
#include "PNPSerializedBodies.h"
#include "PNPSubmodelPaging.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>

namespace {
// Adapts a completion that takes no objects to the list form that send expects, dropping the
// mapped objects. Unlike the typed wrappers, it always returns a callable, and an empty completion
// is checked only when the answer arrives.
PNPCompletionBlock ignoringResult(PNPEmptyCompletionBlock completion)
{
    return [completion = std::move(completion)](const QList<PNPManagedObject *> &) {
        if (completion)
            completion();
    };
}
} // namespace

// ---- Members and organizations ----

void PNPinloom::getAuthorizedMemberWithRequestor(
    QObject *requestor, PNPMemberCompletionBlock completion, PNPErrorBlock error)
{
    // The answer is mapped with no target object, so it becomes whichever member it names; the
    // first mapped object is handed on as a member.
    getUrl(urlForAuthorizedMember(), PNPMember::entityDescription(), requestor,
        completionBlockWithMemberCompletionBlock(std::move(completion)), std::move(error));
}

void PNPinloom::getMemberWithOrgs(
    PNPMember *member, QObject *requestor, PNPMemberCompletionBlock completion, PNPErrorBlock error)
{
    getUrl(urlForMemberWithOrgs(member), PNPMember::entityDescription(), requestor,
        completionBlockWithMemberCompletionBlock(std::move(completion)), std::move(error));
}

void PNPinloom::getOrganizationWithMembers(PNPOrganization *organization, QObject *requestor,
    PNPOrganizationCompletionBlock completion, PNPErrorBlock error)
{
    // The organization is the mapping target, so the answer updates that object in place.
    getUrl(urlForOrganizationWithMembers(organization), organization, requestor,
        completionBlockWithOrganizationCompletionBlock(std::move(completion)), std::move(error));
}

void PNPinloom::searchMembersForBoard(PNPBoard *board, const QString &query, QObject *requestor,
    PNPCompletionBlock completion, PNPErrorBlock error)
{
    // An address the service does not know comes back as one member without an identifier, which the
    // mapping skips; the completion gets it as a new, unsaved member with only that address.
    const PNPObjectMapping *mapping
        = PNPMappingProvider::shared().mappingForEntity(PNPMember::entityDescription());
    // The loader is built here instead of through getUrl so that it stays reachable for its raw
    // body inside the completion.
    auto *loader
        = loaderWithResourcePath(PNPRequestMethod::Get, urlForSearchMembersForBoard(board, query), *mapping);
    // This guarded pointer allows for the loader being gone when the completion runs; then the raw
    // answer reads as empty and no placeholder is made.
    const QPointer<PNPObjectLoader> sent(loader);
    send(
        loader, requestor,
        [sent, completion = std::move(completion)](const QList<PNPManagedObject *> &found) {
            QList<PNPManagedObject *> members = found;
            const QJsonArray answer
                = sent ? QJsonDocument::fromJson(sent->response().body).array() : QJsonArray();
            // Only one case makes a placeholder: nothing was mapped and the answer is exactly one
            // entry whose id is empty or missing. Every other answer is passed on as mapped.
            if (found.isEmpty() && answer.size() == 1
                && answer.first().toObject().value(QStringLiteral("id")).toString().isEmpty()) {
                auto *unknown = PNPMember::insertNew();
                unknown->setEmail(answer.first().toObject().value(QStringLiteral("email")).toString());
                members.append(unknown);
            }
            if (completion)
                completion(members);
        },
        {}, std::move(error), false);
}

// ---- Board membership ----

void PNPinloom::getBoardWithJustMembersAndMemberships(
    PNPBoard *board, QObject *requestor, PNPBoardCompletionBlock completion, PNPErrorBlock error)
{
    getUrl(urlForBoardWithJustMembersAndMemberships(board), board, requestor,
        completionBlockWithBoardCompletionBlock(std::move(completion)), std::move(error));
}

void PNPinloom::addMember(PNPMember *member, PNPBoard *board, QObject *requestor,
    PNPBoardCompletionBlock completion, PNPErrorBlock error)
{
    // The board is the mapping target and the board wrapper runs, so the board's cards and lists
    // are reconciled against the answer.
    PNPObjectLoader *loader = loaderWithResourcePath(
        PNPRequestMethod::Put, membersUrlForBoard(board, member), mappingForObject(board), board);
    loader->setFormFields({ { QStringLiteral("idMember"), member->identifier() },
        { QStringLiteral("type"), QStringLiteral("normal") } });
    send(loader, requestor, completionBlockWithBoardCompletionBlock(std::move(completion)), {},
        std::move(error), false);
}

void PNPinloom::removeMember(PNPMember *member, PNPBoard *board, QObject *requestor,
    PNPEmptyCompletionBlock completion, PNPErrorBlock error)
{
    // A plain request without mapping is used; on success the completion runs with no objects,
    // through ignoringResult.
    send(requestWithResourcePath(PNPRequestMethod::Delete, membersUrlForBoard(board, member)), requestor,
        ignoringResult(std::move(completion)), {}, std::move(error), false);
}

void PNPinloom::addNewMemberWithEmail(const QString &email, const QString &fullName, PNPBoard *board,
    QObject *requestor, PNPBoardCompletionBlock completion, PNPErrorBlock error)
{
    // The request goes to the board's member collection, since the invited person has no member
    // identifier to put in the path.
    PNPRequest *request = requestWithResourcePath(PNPRequestMethod::Put, membersUrlForBoard(board));
    request->setFormFields({ { QStringLiteral("email"), email }, { QStringLiteral("fullName"), fullName },
        { QStringLiteral("type"), QStringLiteral("normal") } });
    // Once invited, the board's members and memberships are loaded again for the same requestor.
    auto reload = [this, board, requestor = QPointer<QObject>(requestor), completion, error] {
        // The requestor is held weakly, so a destroyed one gets no reload, and then neither
        // completion nor error ever runs. completion and error are copied in, so error is still
        // available for the send below.
        if (requestor)
            getBoardWithJustMembersAndMemberships(board, requestor, completion, error);
    };
    send(request, requestor, ignoringResult(std::move(reload)), {}, error, false);
}

void PNPinloom::updateBoardMembership(PNPBoardMembership *membership, QObject *requestor,
    PNPEmptyCompletionBlock completion, PNPErrorBlock error)
{
    PNPMember *member = membership->member();
    PNPRequest *request
        = requestWithResourcePath(PNPRequestMethod::Put, membersUrlForBoard(membership->board(), member));
    // A membership without a member sends an empty idMember.
    request->setFormFields({ { QStringLiteral("idMember"), member ? member->identifier() : QString() },
        { QStringLiteral("type"), membership->memberType() } });
    send(request, requestor, ignoringResult(std::move(completion)), {}, std::move(error), false);
}

// ---- Member pictures ----

void PNPinloom::useInitialsForAvatarForMember(
    PNPMember *member, QObject *requestor, PNPMemberCompletionBlock completion, PNPErrorBlock error)
{
    PNPObjectLoader *loader = loaderWithResourcePath(
        PNPRequestMethod::Put, useInitialsUrlForMember(member), mappingForObject(member), member);
    // The token field comes from the current authorization and is empty when nobody is signed in.
    loader->setFormFields({ { QStringLiteral("avatarSource"), QStringLiteral("none") },
        { QStringLiteral("token"), m_authorization ? m_authorization->token : QString() } });
    send(loader, requestor, completionBlockWithMemberCompletionBlock(std::move(completion)), {},
        std::move(error), false);
}

void PNPinloom::updateAvatarForMember(PNPMember *member, const QByteArray &image, const QString &mimeType,
    QObject *requestor, PNPMemberCompletionBlock completion, PNPErrorBlock error)
{
    PNPObjectLoader *loader = loaderWithResourcePath(
        PNPRequestMethod::Post, avatarUrlForMember(member), mappingForObject(member), member);
    // The image becomes the request body with the given type, and the answer maps back onto
    // member.
    loader->setFileBody(image, mimeType);
    send(loader, requestor, completionBlockWithMemberCompletionBlock(std::move(completion)), {},
        std::move(error), false);
}

// ---- Notifications ----

void PNPinloom::updateNotification(
    PNPAction *notification, QObject *requestor, PNPActionCompletionBlock completion, PNPErrorBlock error)
{
    PNPObjectLoader *loader = loaderWithResourcePath(PNPRequestMethod::Put, urlForNotification(notification),
        mappingForObject(notification), notification);
    // The body carries the notification's unread state as it stands locally now.
    loader->setJSONBody(PNPSerializedBodies::notificationUnread(notification));
    send(loader, requestor, completionBlockWithActionCompletionBlock(std::move(completion)), {},
        std::move(error), false);
}

void PNPinloom::markAllNotificationsAsReadForMember(PNPMember *member)
{
    // The local marks stay whatever the service answers; the next save of the main context keeps them.
    for (PNPAction *notification : member->unreadNotifications())
        notification->setUnread(false);
    // The request is unregistered, so no callback, error report or requestor bookkeeping follows
    // it.
    sendUnregistered(requestWithResourcePath(PNPRequestMethod::Post, urlForMarkAllNotificationsAsRead()));
}

// ---- Paged history ----

void PNPinloom::loadSubmodelsForModel(PNPManagedObject *model, const PNPEntityDescription &mappingClass,
    const QString &url, int, bool more, QObject *requestor, PNPCompletionBlock completion,
    PNPErrorBlock error)
{
    const PNPModelWithSubmodels history(model); // throws for anything but a board, card or member
    // A next page needs both bounds of what is already loaded; a first page has no such rule.
    if (more && (!history.dateNewestSubmodel().isValid() || !history.dateOldestSubmodel().isValid()))
        throw PNPInternalInconsistencyException(QStringLiteral("A next page needs a page loaded before it"));
    auto addPage
        = [model, more, completion = std::move(completion)](const QList<PNPManagedObject *> &result) {
              // Objects that are not actions are dropped before paging.
              QList<PNPAction *> page;
              for (PNPManagedObject *object : result)
                  if (auto *action = dynamic_cast<PNPAction *>(object))
                      page.append(action);
              // A fresh wrapper over model is built when the answer arrives; the one above serves
              // only the checks made before sending.
              PNPModelWithSubmodels history(model);
              // The completion receives what addPage returns, not the raw page.
              const QList<PNPAction *> shown = PNPSubmodelPaging::addPage(history, page, more);
              if (completion)
                  completion(QList<PNPManagedObject *>(shown.cbegin(), shown.cend()));
          };
    getUrl(url, mappingClass, requestor, std::move(addPage), std::move(error));
}
