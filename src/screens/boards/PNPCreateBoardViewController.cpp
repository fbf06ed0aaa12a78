#include "PNPCreateBoardViewController.h"

#include "PNPBoard.h"
#include "PNPManagedObjectContext.h"
#include "PNPMember.h"
#include "PNPOrganization.h"
#include "PNPStrings.h"
#include "PNPinloom.h"

PNPCreateBoardViewController::PNPCreateBoardViewController(
    PNPMember *member, PNPOrganization *organization, QObject *parent)
    : PNPViewController(parent)
    , m_member(member)
    , m_organization(organization)
    , m_visibility(int(member->defaultBoardVisibilityForBoardInOrganization(organization)))
{
    setTitle(defaultBoardName());
}

void PNPCreateBoardViewController::setName(const QString &name)
{
    if (name == m_name)
        return;
    m_name = name;
    emit formChanged();
}

QString PNPCreateBoardViewController::organizationName() const
{
    return m_organization ? m_organization->displayName() : QStringLiteral("(none)");
}

void PNPCreateBoardViewController::setVisibility(int visibility)
{
    if (!m_member->permittedBoardVisibilitiesForOrganization(m_organization)
             .contains(PNPPermissionLevel(visibility)))
        return;
    m_visibility = visibility;
    emit formChanged();
}

QString PNPCreateBoardViewController::visibilityText() const
{
    return PNPBoard::humanReadableShortStringForVisibility(quint32(m_visibility));
}

QVariantList PNPCreateBoardViewController::visibilityChoices() const
{
    QVariantList choices;
    for (PNPPermissionLevel level : m_member->permittedBoardVisibilitiesForOrganization(m_organization))
        choices.append(QVariantMap { { QStringLiteral("visibility"), int(level) },
            { QStringLiteral("title"), PNPBoard::humanReadableLongStringForVisibility(level) },
            { QStringLiteral("description"), PNPBoard::humanReadableDescriptionForVisibility(level) } });
    return choices;
}

void PNPCreateBoardViewController::create()
{
    if (m_creating)
        return;
    const QString trimmed = PNPStrings::trim(m_name);
    PNPBoard *board = PNPBoard::boardWithName(
        trimmed.isEmpty() ? defaultBoardName() : trimmed, m_organization, quint32(m_visibility));
    m_creating = true;
    emit formChanged();
    const PNPErrorBlock reportFailure = handleErrorBlock();
    pinloom()->createBoard(
        board, this,
        [this, board](PNPBoard *created) {
            m_creating = false;
            emit formChanged();
            emit boardCreated(created ? created : board);
        },
        [this, board, reportFailure](PNPRequest *request, const PNPError &error) {
            board->managedObjectContext()->deleteObject(board);
            m_creating = false;
            emit formChanged();
            reportFailure(request, error);
        });
}

void PNPCreateBoardViewController::cancel()
{
    dismissViewControllerAnimated(true);
}
