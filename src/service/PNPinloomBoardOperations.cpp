// The service context's operations on boards and lists.
#include "PNPinloom.h"

#include "PNPBoard.h"
#include "PNPCard.h"
#include "PNPList.h"
#include "PNPMappingProvider.h"
#include "PNPObjectLoader.h"
#include "PNPOrganization.h"

void PNPinloom::getBoardsForMember(PNPMember *member, const QString &filter, QObject *requestor,
    PNPCompletionBlock completion, PNPErrorBlock error)
{
    // The summary variant: the count of new actions in place of the actions themselves.
    send(loaderWithResourcePath(PNPRequestMethod::Get, boardsUrlForMember(member, filter),
             PNPMappingProvider::shared().boardSummaryMapping()),
        requestor, std::move(completion), {}, std::move(error), false);
}

// Passes the board object itself to getUrl, where the archived reads below pass an entity
// description. The board-typed completion is wrapped so it fits the generic completion getUrl
// takes.
void PNPinloom::getBoard(
    PNPBoard *board, QObject *requestor, PNPBoardCompletionBlock completion, PNPErrorBlock error)
{
    getUrl(urlForBoard(board), board, requestor,
        completionBlockWithBoardCompletionBlock(std::move(completion)), std::move(error));
}

void PNPinloom::createBoard(
    PNPBoard *board, QObject *requestor, PNPBoardCompletionBlock completion, PNPErrorBlock error)
{
    // Goes through the generic createObject path. The wrapper turns the generic completion into
    // one that hands back a board.
    createObject(
        board, requestor, completionBlockWithBoardCompletionBlock(std::move(completion)), std::move(error));
}

void PNPinloom::updateBoard(
    PNPBoard *board, QObject *requestor, PNPBoardCompletionBlock completion, PNPErrorBlock error)
{
    updateObject(
        board, requestor, completionBlockWithBoardCompletionBlock(std::move(completion)), std::move(error));
}

void PNPinloom::updateBoardSettings(
    PNPBoard *board, QObject *requestor, PNPBoardCompletionBlock completion, PNPErrorBlock error)
{
    // A changed organization travels as "idOrganization" (the empty string for none).
    const PNPOrganization *organization = board->organization();
    // A board with no organization gives an empty QString. Example: a stored id "abc" with the
    // organization cleared makes the two differ, so the id is set to empty.
    const QString idOrganization = organization ? organization->identifier() : QString();
    // The setter is called only when the ids differ, so an id that already matches leaves the
    // board untouched.
    if (idOrganization != board->idOrganization())
        board->setIdOrganization(idOrganization);
    // The id must be synced before this call, so the update sees the board's current organization.
    updateBoard(board, requestor, std::move(completion), std::move(error));
}

void PNPinloom::getArchivedCardsForBoard(
    PNPBoard *board, QObject *requestor, PNPCompletionBlock completion, PNPErrorBlock error)
{
    // No existing object receives the result, so the card entity description is passed in place of
    // a target object.
    getUrl(archivedCardsUrlForBoard(board), PNPCard::entityDescription(), requestor, std::move(completion),
        std::move(error));
}

void PNPinloom::getArchivedListsForBoard(
    PNPBoard *board, QObject *requestor, PNPCompletionBlock completion, PNPErrorBlock error)
{
    getUrl(archivedListsUrlForBoard(board), PNPList::entityDescription(), requestor, std::move(completion),
        std::move(error));
}

void PNPinloom::createList(
    PNPList *list, QObject *requestor, PNPListCompletionBlock completion, PNPErrorBlock error)
{
    // The list create and update calls follow the same wrapping as the board ones.
    createObject(
        list, requestor, completionBlockWithListCompletionBlock(std::move(completion)), std::move(error));
}

void PNPinloom::updateList(
    PNPList *list, QObject *requestor, PNPListCompletionBlock completion, PNPErrorBlock error)
{
    updateObject(
        list, requestor, completionBlockWithListCompletionBlock(std::move(completion)), std::move(error));
}
