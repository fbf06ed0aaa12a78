#pragma once

#include "PNPServiceCallbacks.h"

#include <QStringList>

#include <functional>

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
};
