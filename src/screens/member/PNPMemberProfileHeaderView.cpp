/*
 * Builds a profile header whose names and picture object are refreshed together by setMember().
 * When the shared local database is deleted, the header clears all of them by setting a null
 * member.
 */
#include "PNPMemberProfileHeaderView.h"

#include "PNPMember.h"
#include "PNPMemberImageView.h"
#include "PNPinloom.h"

PNPMemberProfileHeaderView::PNPMemberProfileHeaderView(QObject *parent)
    : QObject(parent)
    , m_memberImage(new PNPMemberImageView(this))
{
    if (PNPinloom *pinloom = PNPinloom::sharedPinloom())
        connect(pinloom, &PNPinloom::localDatabaseDeleted, this, [this] { setMember(nullptr); });
}

PNPMemberProfileHeaderView *PNPMemberProfileHeaderView::memberProfileHeaderViewWithMember(
    PNPMember *member, QObject *parent)
{
    auto *header = new PNPMemberProfileHeaderView(parent);
    header->setMember(member);
    return header;
}

void PNPMemberProfileHeaderView::setMember(PNPMember *member)
{
    // Unlike the picture's own setter, this always refreshes and emits, even for the same member.
    m_member = member;
    m_fullName = member ? member->fullName() : QString();
    m_userName = member ? QStringLiteral("@") + member->username() : QString();
    m_memberImage->setMember(member);
    // The picture reloads on its own only when the member differs, so an explicit reload picks up
    // changes to the same member.
    m_memberImage->reload();
    emit memberChanged();
}
