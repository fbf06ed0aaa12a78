#pragma once

#include "PNPManageBoardMembersSearchResultsViewController.h"
#include "PNPMemberSearchResultsModel.h"

#include <QtQml/qqmlregistration.h>

#include <optional>

class PNPMember;

// The board organization's members, refreshed from the service when the screen appears, filtered by the
// search text (any part of the full name, ignoring case and accents) and sorted by full name.
class PNPManageBoardMembersOrganizationResultsViewController
    : public PNPManageBoardMembersSearchResultsViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made in C++")
    Q_PROPERTY(PNPMemberSearchResultsModel *results READ results CONSTANT)
public:
    explicit PNPManageBoardMembersOrganizationResultsViewController(
        PNPManageBoardMembersViewController *container);

    QString searchPlaceholderText() const override;
    void manageBoardMembersViewControllerDidChangeSearchText(PNPManageBoardMembersViewController *) override;

    PNPMemberSearchResultsModel *results() const { return m_results; }
    void refreshOrganizationMembers();
    QList<PNPMember *> cachedOrganizationMembers() const;
    const QList<PNPMember *> &sortedFilteredOrganizationMembers();

    Q_INVOKABLE void didTapAddButton(int row);

private:
    void reloadRows();

    PNPMemberSearchResultsModel *m_results;
    std::optional<QList<PNPMember *>> m_sortedFilteredOrganizationMembers;
};
