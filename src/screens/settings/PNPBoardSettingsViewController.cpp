/*
 * Drives the board settings form: name, organization, the four permission levels, organization
 * self-join and label names, with each row's editability decided by being online, being a board
 * admin and the member's rights. A tap opens one chooser at a time, a PNPChoiceListViewController
 * pushed on the navigation stack whose callback writes the picked level or organization to the
 * board; m_subordinateController and m_subordinateChoices record which chooser is open and what
 * its rows stand for. Each edit is made on the board locally, sent through pinloom's
 * updateBoardSettings and followed by formChanged so QML rereads. Archiving uses updateBoard and
 * puts the local flag back on failure.
 */
#include "PNPBoardSettingsViewController.h"

#include "PNPBoard.h"
#include "PNPBoardLabels.h"
#include "PNPBoardSettingsChoices.h"
#include "PNPChoiceListViewController.h"
#include "PNPCollections.h"
#include "PNPInternalInconsistencyException.h"
#include "PNPLabel.h"
#include "PNPMember.h"
#include "PNPNavigationController.h"
#include "PNPOrganization.h"
#include "PNPStrings.h"
#include "PNPinloom.h"

using namespace Qt::Literals::StringLiterals;

PNPBoardSettingsViewController::PNPBoardSettingsViewController(
    PNPBoard *board, PNPMember *member, QObject *parent)
    : PNPViewController(parent)
    , m_board(board)
    , m_member(member)
{
    setTitle(u"Board Settings"_s);
    // The admin flag is worked out once here and again on each setBoard or setMember.
    updateIsAdmin();
}

PNPBoardSettingsViewController::~PNPBoardSettingsViewController()
{
    // A chooser still alive holds a callback that captures this, so it is detached before this
    // object goes.
    if (m_chooser)
        m_chooser->detach();
}

void PNPBoardSettingsViewController::setBoard(PNPBoard *board)
{
    m_board = board;
    updateIsAdmin();
}

void PNPBoardSettingsViewController::setMember(PNPMember *member)
{
    m_member = member;
    updateIsAdmin();
}

void PNPBoardSettingsViewController::updateIsAdmin()
{
    // With no board or no member the admin flag keeps its previous value.
    if (m_board && m_member)
        m_isAdmin = m_member->isAdminOfBoard(m_board);
    emit formChanged();
}

const QList<PNPOrganization *> &PNPBoardSettingsViewController::cachedPossibleOrganizations()
{
    if (!m_cachedPossibleOrganizations) {
        const PNPMember *member = m_member;
        // Only organizations the member may add boards to; empty with no member.
        m_cachedPossibleOrganizations = member
            ? PNPCollections::where(member->allOrganizations(),
                [member](PNPOrganization *o) { return member->canAddBoardsToOrganization(o); })
            : QList<PNPOrganization *>();
    }
    return *m_cachedPossibleOrganizations;
}

// ---- What the form shows ----

QString PNPBoardSettingsViewController::boardName() const
{
    return m_board ? m_board->name() : QString();
}

QString PNPBoardSettingsViewController::organizationName() const
{
    const PNPOrganization *organization = m_board ? m_board->organization() : nullptr;
    return organization ? organization->displayName() : u"(none)"_s;
}

QStringList PNPBoardSettingsViewController::permissionTitles()
{
    return { u"Visibility"_s, u"Commenting"_s, u"Voting"_s, u"Adding Members"_s };
}

QStringList PNPBoardSettingsViewController::permissionTexts() const
{
    if (!m_board)
        return {};
    // The order matches permissionTitles and permissionsEditable: visibility, commenting, voting,
    // adding members.
    return { PNPBoard::humanReadableShortStringForVisibility(m_board->visibilityPermissionLevel()),
        PNPBoard::humanReadableShortStringForPermissionLevel(m_board->commentingPermissionLevel()),
        PNPBoard::humanReadableShortStringForPermissionLevel(m_board->votingPermissionLevel()),
        PNPBoard::humanReadableShortStringForPermissionLevel(m_board->invitingPermissionLevel()) };
}

QList<bool> PNPBoardSettingsViewController::permissionsEditable() const
{
    return { canChangeVisibility(), canChangePermissionCommenting(), canChangePermissionVoting(),
        canChangePermissionInviting() };
}

bool PNPBoardSettingsViewController::selfJoin() const
{
    return m_board && m_board->allowsOrgSelfJoin();
}

QStringList PNPBoardSettingsViewController::labelNames() const
{
    QStringList names;
    const PNPBoardLabels *labels = m_board ? m_board->boardLabels() : nullptr;
    // One name per colour from green to blue; all empty when the board has no labels object.
    for (qint32 color = PNPLabelColorGreen; color <= PNPLabelColorBlue; ++color)
        names.append(labels ? labels->labelNameForColor(color) : QString());
    return names;
}

// ---- Capabilities ----

bool PNPBoardSettingsViewController::canChangeOrganization() const
{
    // const_cast because filling the organization cache is a non-const step.
    return online() && m_isAdmin
        && !const_cast<PNPBoardSettingsViewController *>(this)->cachedPossibleOrganizations().isEmpty();
}

bool PNPBoardSettingsViewController::canChangeVisibility() const
{
    // More than one permitted visibility is needed, since a single one leaves nothing to choose.
    return online() && m_isAdmin && m_member && m_board
        && m_member->permittedBoardVisibilitiesForBoard(m_board).size() > 1;
}

bool PNPBoardSettingsViewController::canChangeOrgSelfJoin() const
{
    return online() && m_isAdmin && m_board && m_board->organization();
}

bool PNPBoardSettingsViewController::canChangeLabelNames() const
{
    return online() && m_member && m_board && m_member->canRenameLabelsOnBoard(m_board);
}

bool PNPBoardSettingsViewController::isArchiveEnabled() const
{
    // m_archiving blocks a second tap while the archive request is in flight.
    return online() && m_isAdmin && !m_archiving;
}

// ---- Rows and choosers ----

void PNPBoardSettingsViewController::didSelectRow(int section, int row)
{
    switch (section) {
    case NameSection:
        // Row 0 is the name field, row 1 the organization chooser.
        if (row == 0 && canChangeBoardName())
            setFocusedField(u"name"_s);
        else if (row == 1 && canChangeOrganization())
            openChooser(OrganizationChooser);
        break;
    case PermissionsSection:
        // VisibilityChooser + row maps rows 0 to 3 onto the four permission choosers, so their
        // enum values must follow permissionTitles' order.
        if (row >= 0 && row < permissionsEditable().size() && permissionsEditable().at(row))
            openChooser(Chooser(VisibilityChooser + row));
        break;
    case LabelNamesSection:
        if (row >= 0 && row < rowsInSection[LabelNamesSection] && canChangeLabelNames())
            setFocusedField(u"label"_s + QString::number(row));
        break;
    default:
        break;
    }
}

void PNPBoardSettingsViewController::setFocusedField(const QString &field)
{
    m_focusedField = field;
    emit focusedFieldChanged();
}

QString PNPBoardSettingsViewController::subordinateBoardKey() const
{
    // The board property the open chooser edits; empty for the organization chooser or none.
    switch (m_subordinateController) {
    case VisibilityChooser:
        return u"visibilityPermissionLevel"_s;
    case CommentingChooser:
        return u"commentingPermissionLevel"_s;
    case VotingChooser:
        return u"votingPermissionLevel"_s;
    case AddingMembersChooser:
        return u"invitingPermissionLevel"_s;
    default:
        return {};
    }
}

quint32 PNPBoardSettingsViewController::levelForChooser(Chooser chooser) const
{
    switch (chooser) {
    case VisibilityChooser:
        return m_board->visibilityPermissionLevel();
    case CommentingChooser:
        return m_board->commentingPermissionLevel();
    case VotingChooser:
        return m_board->votingPermissionLevel();
    case AddingMembersChooser:
        return m_board->invitingPermissionLevel();
    default:
        // Only the four permission choosers are valid; organization or none reaching here is an
        // internal error.
        throw PNPInternalInconsistencyException(u"bad things"_s);
    }
}

void PNPBoardSettingsViewController::setLevelForChooser(Chooser chooser, quint32 level)
{
    switch (chooser) {
    case VisibilityChooser:
        m_board->setVisibilityPermissionLevel(level);
        // Changing visibility lets the board adjust its other permissions to match.
        m_board->cascadePermissionsAfterVisibilityChange();
        break;
    case CommentingChooser:
        m_board->setCommentingPermissionLevel(level);
        break;
    case VotingChooser:
        m_board->setVotingPermissionLevel(level);
        break;
    case AddingMembersChooser:
        m_board->setInvitingPermissionLevel(level);
        break;
    default:
        throw PNPInternalInconsistencyException(u"bad things"_s);
    }
}

void PNPBoardSettingsViewController::openChooser(Chooser chooser)
{
    // Nothing opens without a board, a member and a navigation controller to push onto.
    if (!m_board || !m_member || !navigationController())
        return;
    QList<PNPChoiceListModel::Row> rows;
    QString title;
    if (chooser == OrganizationChooser) {
        title = u"Organization"_s;
        // Row 0 is "(none)" and row i is cached organization i - 1; there are no permission
        // choices for this chooser.
        m_subordinateChoices.clear();
        rows.append({ u"(none)"_s, {}, {}, m_board->organization() == nullptr });
        for (PNPOrganization *organization : cachedPossibleOrganizations())
            rows.append({ organization->displayName(), {}, {}, organization == m_board->organization() });
    } else {
        // The chooser's offset from VisibilityChooser indexes the same title as its row in the
        // form.
        title = permissionTitles().at(chooser - VisibilityChooser);
        switch (chooser) {
        case VisibilityChooser:
            m_subordinateChoices = PNPBoardSettingsChoices::visibilityChoices(m_member, m_board);
            break;
        case CommentingChooser:
            m_subordinateChoices = PNPBoardSettingsChoices::commentingChoices(m_board);
            break;
        case VotingChooser:
            m_subordinateChoices = PNPBoardSettingsChoices::votingChoices(m_board);
            break;
        default:
            // Any remaining chooser here is adding members.
            m_subordinateChoices = PNPBoardSettingsChoices::addingMembersChoices(m_board);
            break;
        }
        // The row whose level equals the board's current level is ticked.
        const quint32 current = levelForChooser(chooser);
        for (const PNPPermissionChoice &choice : std::as_const(m_subordinateChoices))
            rows.append({ choice.title(), choice.subtitle(), choice.imageName(),
                choice.permissionLevel() == current });
    }
    m_subordinateController = chooser;
    // Only one chooser is kept: an earlier one is detached before being replaced.
    if (m_chooser)
        m_chooser->detach();
    m_chooser = new PNPChoiceListViewController(title, rows, [this](int row) { chooserDidSelectRow(row); });
    navigationController()->pushViewController(m_chooser, true);
}

void PNPBoardSettingsViewController::chooserDidSelectRow(int row)
{
    if (m_subordinateController == NoChooser || !m_board || !m_member)
        return;
    bool changed = false;
    if (m_subordinateController == OrganizationChooser) {
        const QList<PNPOrganization *> &organizations = cachedPossibleOrganizations();
        // Rows run from 0 to organizations.size() because of the extra "(none)" row: with two
        // organizations, rows 0 to 2 are valid.
        if (row < 0 || row > organizations.size())
            return;
        PNPOrganization *chosen = row == 0 ? nullptr : organizations.at(row - 1);
        if (chosen != m_board->organization()) {
            m_board->setOrganization(chosen);
            // After a new organization the board adjusts its visibility for this member.
            m_board->cascadeVisibilityAfterOrgChangeForMember(m_member);
            changed = true;
        }
    } else {
        if (row < 0 || row >= m_subordinateChoices.size())
            return;
        const quint32 level = m_subordinateChoices.at(row).permissionLevel();
        // Picking the level already set closes the chooser without saving.
        if (level != levelForChooser(m_subordinateController)) {
            setLevelForChooser(m_subordinateController, level);
            changed = true;
        }
    }
    // The chooser is closed before saving, so saveBoard's request goes out with no chooser open.
    closeChooser();
    if (changed)
        saveBoard();
}

void PNPBoardSettingsViewController::closeChooser()
{
    m_subordinateController = NoChooser;
    m_subordinateChoices.clear();
    if (m_chooser) {
        m_chooser->detach();
        // Pops only when the chooser is still on top, so a screen pushed above it is not popped
        // instead.
        if (navigationController() && navigationController()->topViewController() == m_chooser)
            navigationController()->popViewControllerAnimated(true);
    }
    m_chooser = nullptr;
    emit formChanged();
}

// ---- Editing ----

void PNPBoardSettingsViewController::didEndEditingName(const QString &text)
{
    setFocusedField({});
    const QString name = PNPStrings::trim(text);
    // An empty or unchanged name is not saved; formChanged still fires so the form rereads the
    // board's name.
    if (!m_board || !canChangeBoardName() || name.isEmpty() || name == m_board->name()) {
        emit formChanged();
        return;
    }
    m_board->setName(name);
    saveBoard();
}

void PNPBoardSettingsViewController::didEndEditingLabelName(int color, const QString &text)
{
    setFocusedField({});
    if (!m_board || !canChangeLabelNames() || color < PNPLabelColorGreen || color > PNPLabelColorBlue)
        return;
    const QString name = PNPStrings::trim(text);
    PNPBoardLabels *labels = m_board->boardLabels();
    // An unchanged name is not saved; with no labels object any name, even an empty one, goes on
    // to create one.
    if (labels && name == labels->labelNameForColor(color))
        return;
    if (!labels) {
        // The labels object is created on the first rename of a board that has none.
        labels = PNPBoardLabels::insertNew();
        m_board->setBoardLabels(labels);
    }
    labels->setLabelNameForColor(name, color);
    saveBoard();
}

void PNPBoardSettingsViewController::setSelfJoin(bool on)
{
    if (!m_board || !canChangeOrgSelfJoin() || on == m_board->allowsOrgSelfJoin())
        return;
    m_board->setAllowsOrgSelfJoin(on);
    saveBoard();
}

void PNPBoardSettingsViewController::saveBoard()
{
    // formChanged fires before the request, so the form shows the local change before the service
    // answers.
    emit formChanged();
    pinloom()->updateBoardSettings(
        m_board, this,
        [this](PNPBoard *) {
            if (m_delegate)
                m_delegate->boardSettingsViewControllerDidChangeBoard(this);
        },
        handleErrorBlock());
}

void PNPBoardSettingsViewController::didTapArchiveButton()
{
    if (!m_board || !isArchiveEnabled())
        return;
    // The board is marked archived locally and the request flagged in flight before asking the
    // service.
    m_board->setArchived(true);
    m_archiving = true;
    emit formChanged();
    // The usual error handler is taken now and called after the local change is undone.
    const PNPErrorBlock reportFailure = handleErrorBlock();
    pinloom()->updateBoard(
        m_board, this,
        [this](PNPBoard *) {
            m_archiving = false;
            emit formChanged();
            if (m_delegate)
                m_delegate->boardSettingsViewControllerDidChangeBoard(this);
        },
        [this, reportFailure](PNPRequest *request, const PNPError &error) {
            // On failure the local archived flag is put back.
            if (m_board)
                m_board->setArchived(false);
            m_archiving = false;
            emit formChanged();
            reportFailure(request, error);
        });
}

void PNPBoardSettingsViewController::viewWillAppear(bool animated)
{
    PNPViewController::viewWillAppear(animated);
    // A chooser left behind (closed by the way back) no longer edits anything.
    if (m_chooser)
        m_chooser->detach();
    // Clearing the chooser state means a later chooser callback cannot edit the board.
    m_chooser = nullptr;
    m_subordinateController = NoChooser;
    m_subordinateChoices.clear();
    emit formChanged();
}
