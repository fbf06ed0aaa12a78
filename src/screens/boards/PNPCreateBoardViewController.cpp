/*
 * Drives the new-board form for QML: it keeps the typed name and a creating flag, and passes
 * organization and visibility to a `PNPNewBoardForm`. Every change emits `formChanged`, so all
 * properties are read again. `create` sets the flag, sends through the form and clears the flag on
 * success and on failure, before `boardCreated` or the error reporter runs.
 */
#include "PNPCreateBoardViewController.h"

#include "PNPBoard.h"
#include "PNPMember.h"
#include "PNPOrganization.h"
#include "PNPStrings.h"
#include "PNPinloom.h"

PNPCreateBoardViewController::PNPCreateBoardViewController(
    PNPMember *member, PNPOrganization *organization, QObject *parent)
    : PNPViewController(parent)
    , m_form(member, organization)
{
    setTitle(defaultBoardName());
}

void PNPCreateBoardViewController::setName(const QString &name)
{
    // Setting an equal name emits nothing.
    if (name == m_name)
        return;
    m_name = name;
    emit formChanged();
}

QString PNPCreateBoardViewController::organizationName() const
{
    return organization() ? organization()->displayName() : QStringLiteral("(none)");
}

QStringList PNPCreateBoardViewController::organizationTitles()
{
    QStringList titles { QStringLiteral("(none)") };
    for (const PNPOrganization *organization : m_form.possibleOrganizations())
        titles.append(organization->displayName());
    return titles;
}

// Rows are shifted by one because row 0 is "(none)": the second possible organization is row 2, a
// personal board row 0.
int PNPCreateBoardViewController::organizationIndex()
{
    return organization() ? int(m_form.possibleOrganizations().indexOf(organization())) + 1 : 0;
}

void PNPCreateBoardViewController::selectOrganizationRow(int row)
{
    const QList<PNPOrganization *> &organizations = m_form.possibleOrganizations();
    // `row` may equal the list's size, because "(none)" adds a row. The choice is frozen while a
    // board is being sent.
    if (m_creating || row < 0 || row > organizations.size())
        return;
    m_form.setOrganization(row == 0 ? nullptr : organizations.at(row - 1));
    emit formChanged();
}

void PNPCreateBoardViewController::setVisibility(int visibility)
{
    if (m_form.setVisibility(visibility))
        emit formChanged();
}

void PNPCreateBoardViewController::selectVisibilityRow(int row)
{
    if (m_form.selectVisibilityRow(row))
        emit formChanged();
}

void PNPCreateBoardViewController::nameFieldReturnPressed()
{
    if (!PNPStrings::trim(m_name).isEmpty())
        create();
}

void PNPCreateBoardViewController::create()
{
    if (m_creating)
        return;
    // An empty or blank name creates a board named "New Board".
    const QString trimmed = PNPStrings::trim(m_name);
    m_creating = true;
    emit formChanged();
    // The failure reporter is taken before sending, and the failure callback calls it.
    const PNPErrorBlock reportFailure = handleErrorBlock();
    m_form.create(
        pinloom(), trimmed.isEmpty() ? defaultBoardName() : trimmed, this,
        [this](PNPBoard *created) {
            m_creating = false;
            emit formChanged();
            emit boardCreated(created);
        },
        [this, reportFailure](PNPRequest *request, const PNPError &error) {
            m_creating = false;
            emit formChanged();
            reportFailure(request, error);
        });
}

void PNPCreateBoardViewController::cancel()
{
    dismissViewControllerAnimated(true);
}
