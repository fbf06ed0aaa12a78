#pragma once

#include "PNPManageBoardMembersSearchResultsViewController.h"
#include "PNPMemberSearchResultsModel.h"

#include <QtQml/qqmlregistration.h>

class PNPMember;

// The service's members found by name or e-mail. A search waits until the typing has rested for half a
// second and needs three characters; a newer text cancels the search still outstanding. An address the
// service does not know is offered for an invitation by e-mail, with a temporary name taken from it.
class PNPManageBoardMembersWebResultsViewController
    : public PNPManageBoardMembersSearchResultsViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made in C++")
    Q_PROPERTY(PNPMemberSearchResultsModel *results READ results CONSTANT)
    Q_PROPERTY(QString emptyStateText READ emptyStateText NOTIFY stateChanged)
    Q_PROPERTY(bool emptyStateShown READ isEmptyStateShown NOTIFY stateChanged)
    Q_PROPERTY(bool loadingShown READ isLoadingShown NOTIFY stateChanged)
    Q_PROPERTY(bool inviteShown READ isInviteShown NOTIFY stateChanged)
    Q_PROPERTY(QString invitePromptText READ invitePromptText NOTIFY stateChanged)
    Q_PROPERTY(QString fullName READ fullName WRITE setFullName NOTIFY fullNameChanged)
    Q_PROPERTY(bool fullNameFocused READ isFullNameFocused NOTIFY fullNameChanged)
public:
    static constexpr int debounceMs = 500;
    static constexpr int minimumSearchLength = 3;

    explicit PNPManageBoardMembersWebResultsViewController(PNPManageBoardMembersViewController *container);

    QString searchPlaceholderText() const override;
    void manageBoardMembersViewControllerDidChangeSearchText(PNPManageBoardMembersViewController *) override;

    PNPMemberSearchResultsModel *results() const { return m_results; }
    const QList<PNPMember *> &searchResults() const { return m_searchResults; }
    bool hasDebounceTimer() const { return m_debounceTimer != 0; }

    QString emptyStateText() const { return m_emptyStateText; }
    bool isEmptyStateShown() const { return m_emptyStateShown; }
    bool isLoadingShown() const { return m_loadingShown; }
    bool isInviteShown() const { return m_inviteShown; }
    QString emailToInvite() const { return m_emailToInvite; }
    QString invitePromptText() const;
    QString fullName() const { return m_fullName; }
    void setFullName(const QString &name);
    bool isFullNameFocused() const { return m_fullNameFocused; }

    static QString blankEmptyStateText();
    static QString noResultsText();

    // The add button of a found member's row.
    Q_INVOKABLE void didTapAddButton(int row);
    // The invitation's button (or Return in its name field).
    Q_INVOKABLE void didTapInviteButton();

signals:
    void stateChanged();
    void fullNameChanged();

private:
    void search();
    void showEmptyState(const QString &text);
    void didFindMembers(const QList<PNPMember *> &members);
    void reloadRows();

    PNPMemberSearchResultsModel *m_results;
    QList<PNPMember *> m_searchResults;
    int m_debounceTimer = 0;
    QString m_emailToInvite;
    QString m_emptyStateText;
    bool m_emptyStateShown = true;
    bool m_loadingShown = false;
    bool m_inviteShown = false;
    QString m_fullName;
    bool m_fullNameFocused = false;
};
