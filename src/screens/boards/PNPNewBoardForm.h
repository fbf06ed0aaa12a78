#pragma once

#include "PNPServiceCallbacks.h"

#include <QList>
#include <QStringList>

#include <functional>
#include <optional>

class PNPBoard;
class PNPMember;
class PNPOrganization;
class PNPinloom;

// A board about to be made: the organization it goes to and a visibility the member may give it there,
// starting at his default for that organization. The create-board screen and the tablet's inline form
// both keep one, so that what the form shows is what it sends.
class PNPNewBoardForm {
public:
    PNPNewBoardForm(PNPMember *member, PNPOrganization *organization);

    PNPOrganization *organization() const { return m_organization; }
    // Moves the board to another organization (or none) and keeps the visibility if it is still permitted
    // there, else takes the first permitted of organization, private and public.
    void setOrganization(PNPOrganization *organization);
    // The member's organizations in which he may add boards, worked out once.
    const QList<PNPOrganization *> &possibleOrganizations();
    int visibility() const { return m_visibility; }
    // Takes a visibility only when the member may give it in the organization; says whether it did.
    bool setVisibility(int visibility);
    QString visibilityText() const;
    // The long text of each permitted visibility; the current one is at `visibilityIndex`.
    QStringList visibilityTitles() const;
    int visibilityIndex() const;
    // Takes the visibility of that row of `visibilityTitles`; says whether there is one.
    bool selectVisibilityRow(int row);

    // Sends a new board of that name. On failure the unsent board leaves the store before `failed` runs.
    void create(PNPinloom *pinloom, const QString &name, QObject *requestor,
        const std::function<void(PNPBoard *)> &created, const PNPErrorBlock &failed) const;

private:
    PNPMember *m_member; // belong to the store
    PNPOrganization *m_organization;
    int m_visibility;
    std::optional<QList<PNPOrganization *>> m_possibleOrganizations;
};
