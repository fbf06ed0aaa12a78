/*
 * Backs the card member picker: the board's members come from a cache, and each becomes a row with
 * a picture view kept per member identifier, a tick from the card and one shared enabled flag,
 * pushed into a PNPCardMemberRowsModel. viewWillAppear reloads and registers observers once, on
 * the card's members and on the board's memberships; a change drops the cache, reloads and flashes
 * the last tapped row. selectRow toggles the member through pinloom, saves the current context on
 * success, reloads at once and flashes the row. setBackgroundColor must be called before the view
 * loads.
 */
#include "PNPCardMemberSelectViewController.h"

#include "PNPBoard.h"
#include "PNPCard.h"
#include "PNPCardMemberRowsModel.h"
#include "PNPCardPickers.h"
#include "PNPIcons.h"
#include "PNPInternalInconsistencyException.h"
#include "PNPManagedObjectContext.h"
#include "PNPMember.h"
#include "PNPMemberImageView.h"
#include "PNPObjectChange.h"
#include "PNPScreensLogging.h"
#include "PNPinloom.h"

PNPCardMemberSelectViewController::PNPCardMemberSelectViewController(
    PNPCard *card, PNPMember *member, QObject *parent)
    : PNPCardDetailViewController(card, member, parent)
    , m_rows(new PNPCardMemberRowsModel(this))
{
    setTitle(QStringLiteral("Members"));
}

QString PNPCardMemberSelectViewController::checkmarkGlyph() const
{
    return PNPIcons::glyph(QStringLiteral("checkmark"));
}

QString PNPCardMemberSelectViewController::iconFont() const
{
    return PNPIcons::fontFamily;
}

QList<PNPMember *> PNPCardMemberSelectViewController::cachedSortedMembers()
{
    // The list is read from the board only when m_cacheValid is false, which membersChanged sets.
    if (!m_cacheValid) {
        PNPBoard *board = card() ? card()->boardOfList() : nullptr;
        // With no card or no board the list is empty, giving no rows.
        m_cachedSortedMembers = board ? board->allMembers() : QList<PNPMember *>();
        m_cacheValid = true;
    }
    return m_cachedSortedMembers;
}

bool PNPCardMemberSelectViewController::rowsEnabled() const
{
    return online() && card() && member() && member()->canChangePropertiesOfCard(card());
}

void PNPCardMemberSelectViewController::viewDidLoad()
{
    if (m_backgroundColor == PNPPickerBackground::Unset)
        throw PNPInternalInconsistencyException(QStringLiteral("self.backgroundColor"));
    PNPCardDetailViewController::viewDidLoad();
}

void PNPCardMemberSelectViewController::viewWillAppear(bool animated)
{
    PNPCardDetailViewController::viewWillAppear(animated);
    PNPCardPickers::showBarWhenPushed(this);
    reloadRows();
    PNPCard *shown = card();
    // Returns early with no card, or when observers are already registered, so appearing again
    // does not observe twice.
    if (!shown || !m_observations.isEmpty())
        return;
    PNPManagedObjectContext *store = shown->managedObjectContext();
    const auto changed = [this](const PNPObjectChange &) { membersChanged(); };
    m_observations.append(store->observe(shown, QStringLiteral("members"), this, changed));
    // Memberships are observed only when the card has a board.
    if (PNPBoard *board = shown->boardOfList())
        m_observations.append(store->observe(board, QStringLiteral("memberships"), this, changed));
}

void PNPCardMemberSelectViewController::reachabilityActuallyChanged()
{
    reloadRows();
}

void PNPCardMemberSelectViewController::reloadRows()
{
    PNPCard *shown = card();
    const bool enabled = rowsEnabled();
    QList<PNPCardMemberRowsModel::Row> rows;
    for (PNPMember *boardMember : cachedSortedMembers()) {
        // The reference inserts a null entry on first lookup, which is filled here; later reloads
        // reuse the same view, so a member's row keeps an equal picture pointer.
        PNPMemberImageView *&picture = m_pictures[boardMember->identifier()];
        if (!picture) {
            picture = new PNPMemberImageView(this);
            picture->setMember(boardMember);
        }
        // The username gets an "@" prefix: "ann" becomes "@ann".
        rows.append({ boardMember->identifier(), picture, boardMember->fullName(),
            QStringLiteral("@%1").arg(boardMember->username()), shown && shown->hasMember(boardMember),
            enabled });
    }
    m_rows->setRows(rows);
    // The content height follows the row count, so it may change with each reload.
    emit preferredContentSizeChanged();
}

void PNPCardMemberSelectViewController::membersChanged()
{
    // The cache is dropped before the reload so rows are built from the new members.
    m_cacheValid = false;
    reloadRows();
    // The remembered row is flashed only if it still exists after the reload.
    if (m_selectedRow >= 0 && m_selectedRow < m_rows->rowCount())
        emit rowFlashRequested(m_selectedRow);
}

void PNPCardMemberSelectViewController::selectRow(int row)
{
    // The same cached list the rows were built from, so row i is the member shown in row i.
    const QList<PNPMember *> members = cachedSortedMembers();
    PNPCard *shown = card();
    if (row < 0 || row >= members.size() || !shown || !rowsEnabled())
        return;
    m_selectedRow = row;
    PNPMember *tapped = members.at(row);
    QPointer<PNPCardMemberSelectViewController> screen(this);
    const auto saveCard = [screen](const QList<PNPManagedObject *> &) {
        QString error;
        if (screen && !PNPManagedObjectContext::current()->save(&error))
            qCWarning(lcScreens, "Couldn't save: %s", qUtf8Printable(error));
    };
    if (shown->hasMember(tapped))
        pinloom()->removeMember(tapped, shown, this, saveCard, handleErrorBlock());
    else
        pinloom()->addMember(tapped, shown, this, saveCard, handleErrorBlock());
    // The local change is made: the tick follows before the service answers.
    reloadRows();
    emit rowFlashRequested(row);
}

QSizeF PNPCardMemberSelectViewController::preferredContentSize() const
{
    // Rows only, no footer: 5 members give 5 × 54 = 270 high.
    return { popoverWidth, cellHeight * m_rows->rowCount() };
}
