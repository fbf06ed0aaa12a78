#pragma once

#include "PNPPermissionChoice.h"
#include "PNPStoreReference.h"
#include "PNPViewController.h"
#include "PNPWeakDelegate.h"

#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <optional>

class PNPBoard;
class PNPChoiceListViewController;
class PNPBoardSettingsViewController;
class PNPMember;
class PNPOrganization;

class PNPBoardSettingsViewControllerDelegate {
public:
    virtual ~PNPBoardSettingsViewControllerDelegate() = default;
    // The service took a change; after archiving, the presenting screen closes the settings.
    virtual void boardSettingsViewControllerDidChangeBoard(PNPBoardSettingsViewController *settings) = 0;
};

// "Board Settings": the board's name and organization, who may see it, comment, vote and add members,
// organization self-join, the label names and archiving. What the member may change follows his role on
// the board and the organizations he may add boards to; nothing changes while offline. Changes are made
// on the board at once and then saved; a failed save is reported and the change stays, except archiving,
// which is undone.
class PNPBoardSettingsViewController : public PNPViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made in C++")
    Q_PROPERTY(QString boardName READ boardName NOTIFY formChanged)
    Q_PROPERTY(QString organizationName READ organizationName NOTIFY formChanged)
    Q_PROPERTY(QStringList permissionTitles READ permissionTitles CONSTANT)
    Q_PROPERTY(QStringList permissionTexts READ permissionTexts NOTIFY formChanged)
    Q_PROPERTY(QList<bool> permissionsEditable READ permissionsEditable NOTIFY formChanged)
    Q_PROPERTY(bool selfJoin READ selfJoin NOTIFY formChanged)
    Q_PROPERTY(QStringList labelNames READ labelNames NOTIFY formChanged)
    Q_PROPERTY(bool canChangeBoardName READ canChangeBoardName NOTIFY formChanged)
    Q_PROPERTY(bool canChangeOrganization READ canChangeOrganization NOTIFY formChanged)
    Q_PROPERTY(bool canChangeOrgSelfJoin READ canChangeOrgSelfJoin NOTIFY formChanged)
    Q_PROPERTY(bool canChangeLabelNames READ canChangeLabelNames NOTIFY formChanged)
    Q_PROPERTY(bool archiveEnabled READ isArchiveEnabled NOTIFY formChanged)
    Q_PROPERTY(QString focusedField READ focusedField NOTIFY focusedFieldChanged)
public:
    // The choosers, by the row that opens them.
    enum Chooser {
        NoChooser = -1,
        OrganizationChooser,
        VisibilityChooser,
        CommentingChooser,
        VotingChooser,
        AddingMembersChooser
    };
    Q_ENUM(Chooser)
    enum Section { NameSection, PermissionsSection, SelfJoinSection, LabelNamesSection, ArchiveSection };
    Q_ENUM(Section)
    static constexpr int rowsInSection[] = { 2, 4, 1, 6, 1 };

    PNPBoardSettingsViewController(PNPBoard *board, PNPMember *member, QObject *parent = nullptr);
    ~PNPBoardSettingsViewController() override;

    PNPBoard *board() const { return m_board; }
    void setBoard(PNPBoard *board);
    PNPMember *member() const { return m_member; }
    void setMember(PNPMember *member);
    template <class Delegate> void setDelegate(Delegate *delegate) { m_delegate.set(delegate); }

    // The member's organizations in which he may add boards, worked out once.
    const QList<PNPOrganization *> &cachedPossibleOrganizations();

    QString boardName() const;
    QString organizationName() const;
    static QStringList permissionTitles();
    // The short text of the visibility, commenting, voting and adding-members levels.
    QStringList permissionTexts() const;
    QList<bool> permissionsEditable() const;
    bool selfJoin() const;
    // The board's name for each label colour, green to blue.
    QStringList labelNames() const;

    bool canChangeBoardName() const { return online() && m_isAdmin; }
    bool canChangeOrganization() const;
    bool canChangeVisibility() const;
    bool canChangePermissionCommenting() const { return online() && m_isAdmin; }
    bool canChangePermissionVoting() const { return online() && m_isAdmin; }
    bool canChangePermissionInviting() const { return online() && m_isAdmin; }
    bool canChangeOrgSelfJoin() const;
    bool canChangeLabelNames() const;
    bool isArchiveEnabled() const;
    bool isArchiving() const { return m_archiving; }

    // A row was tapped: an editable chooser row opens its chooser; the name and label rows give their
    // field the keyboard.
    Q_INVOKABLE void didSelectRow(int section, int row);
    // The field whose editing should start ("name", "label0" ... "label5"), or empty.
    QString focusedField() const { return m_focusedField; }

    // The chooser open now, its rows, and the board attribute it edits.
    Chooser subordinateController() const { return m_subordinateController; }
    QString subordinateBoardKey() const;
    const QList<PNPPermissionChoice> &subordinateChoices() const { return m_subordinateChoices; }
    PNPChoiceListViewController *chooser() const { return m_chooser; }
    // A row of the open chooser was chosen.
    void chooserDidSelectRow(int row);

    // Editing ended in the name field or a label's field.
    Q_INVOKABLE void didEndEditingName(const QString &text);
    Q_INVOKABLE void didEndEditingLabelName(int color, const QString &text);
    Q_INVOKABLE void setSelfJoin(bool on);
    Q_INVOKABLE void didTapArchiveButton();

    void viewWillAppear(bool animated) override;
    void reachabilityActuallyChanged() override { emit formChanged(); }

signals:
    void formChanged();
    void focusedFieldChanged();

private:
    void updateIsAdmin();
    void openChooser(Chooser chooser);
    void closeChooser();
    void setFocusedField(const QString &field);
    quint32 levelForChooser(Chooser chooser) const;
    void setLevelForChooser(Chooser chooser, quint32 level);
    void saveBoard();

    PNPStoreReference<PNPBoard> m_board;
    PNPStoreReference<PNPMember> m_member;
    bool m_isAdmin = false;
    bool m_archiving = false;
    std::optional<QList<PNPOrganization *>> m_cachedPossibleOrganizations;
    Chooser m_subordinateController = NoChooser;
    QList<PNPPermissionChoice> m_subordinateChoices;
    QPointer<PNPChoiceListViewController> m_chooser;
    QString m_focusedField;
    PNPWeakDelegate<PNPBoardSettingsViewControllerDelegate> m_delegate;
};
