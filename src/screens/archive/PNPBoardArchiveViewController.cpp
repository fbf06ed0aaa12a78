/*
 * Switches the board's archive between its two children, the archived cards and the archived
 * lists, and passes the appearance calls on to whichever child is active. Each child is built on
 * first use by cardsViewController or listsViewController and then reused. setSelectedScope and
 * viewWillAppear both choose the active child. m_onScreen is set only in viewDidAppear and cleared
 * in viewDidDisappear; it decides whether a switch must also run the outgoing child's disappear
 * calls and the incoming child's appear calls.
 */
#include "PNPBoardArchiveViewController.h"

#include "PNPArchivedCardsViewController.h"
#include "PNPArchivedListsViewController.h"
#include "PNPBoard.h"
#include "PNPInternalInconsistencyException.h"

PNPBoardArchiveViewController::PNPBoardArchiveViewController(
    PNPBoard *board, PNPMember *member, QObject *parent)
    : PNPViewController(parent)
    , m_board(board)
    , m_member(member)
{
    setTitle(QStringLiteral("Archive"));
}

PNPBoardArchiveViewController::~PNPBoardArchiveViewController() = default;

void PNPBoardArchiveViewController::setSelectedScope(int scope)
{
    // Only 0 and 1 are accepted. Any other index throws before the stored scope changes, so the
    // scope and the active child stay in step.
    if (scope != Cards && scope != Lists)
        throw PNPInternalInconsistencyException(QStringLiteral("sender.selectedSegmentIndex == 1"));
    m_selectedScope = scope;
    if (scope == Cards)
        setActiveChild(cardsViewController());
    else
        setActiveChild(listsViewController());
}

PNPArchivedCardsViewController *PNPBoardArchiveViewController::cardsViewController()
{
    if (!m_cards)
        m_cards = new PNPArchivedCardsViewController(this, columnCount());
    return m_cards;
}

PNPArchivedListsViewController *PNPBoardArchiveViewController::listsViewController()
{
    if (!m_lists)
        m_lists = new PNPArchivedListsViewController(this);
    return m_lists;
}

QStringList PNPBoardArchiveViewController::scopeTitles()
{
    return { QStringLiteral("Cards"), QStringLiteral("Lists") };
}

void PNPBoardArchiveViewController::setActiveChild(PNPViewController *child)
{
    // Choosing the current child again still emits, so the bound scope property is read again, but
    // no appearance calls run.
    if (child == m_activeChild) {
        emit activeChildChanged();
        return;
    }
    // Until viewDidAppear has set m_onScreen, a switch only swaps the pointer; the archive's own
    // appear calls bring the child on later.
    if (m_activeChild && m_onScreen) {
        m_activeChild->viewWillDisappear(false);
        m_activeChild->viewDidDisappear(false);
    }
    m_activeChild = child;
    if (m_onScreen) {
        child->viewWillAppear(false);
        child->viewDidAppear(false);
    }
    emit activeChildChanged();
}

void PNPBoardArchiveViewController::viewWillAppear(bool animated)
{
    PNPViewController::viewWillAppear(animated);
    // The cards come on screen with the archive (the children are off screen while it is).
    m_selectedScope = Cards;
    m_activeChild = cardsViewController();
    emit activeChildChanged();
    m_activeChild->viewWillAppear(animated);
}

void PNPBoardArchiveViewController::viewDidAppear(bool animated)
{
    PNPViewController::viewDidAppear(animated);
    m_onScreen = true;
    // Relies on viewWillAppear having run first to set m_activeChild.
    m_activeChild->viewDidAppear(animated);
}

void PNPBoardArchiveViewController::viewWillDisappear(bool animated)
{
    PNPViewController::viewWillDisappear(animated);
    if (m_activeChild)
        m_activeChild->viewWillDisappear(animated);
}

void PNPBoardArchiveViewController::viewDidDisappear(bool animated)
{
    PNPViewController::viewDidDisappear(animated);
    m_onScreen = false;
    if (m_activeChild)
        m_activeChild->viewDidDisappear(animated);
}
