#pragma once

#include "PNPNewBoardForm.h"
#include "PNPViewController.h"

#include <QVariantList>
#include <QtQml/qqmlregistration.h>
Q_MOC_INCLUDE("PNPBoard.h")

class PNPBoard;
class PNPMember;

// The new-board form: a name, the organization it is made in and a visibility the member may give it.
// "Create" sends the board; the result goes to `boardCreated`, a failure to the standard reporting after
// the unsent board was removed from the store.
class PNPCreateBoardViewController : public PNPViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made in C++")
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY formChanged)
    Q_PROPERTY(QString organizationName READ organizationName NOTIFY formChanged)
    Q_PROPERTY(QStringList organizationTitles READ organizationTitles NOTIFY formChanged)
    Q_PROPERTY(int organizationIndex READ organizationIndex NOTIFY formChanged)
    Q_PROPERTY(bool organizationChoosable READ isOrganizationChoosable NOTIFY formChanged)
    Q_PROPERTY(int visibility READ visibility WRITE setVisibility NOTIFY formChanged)
    Q_PROPERTY(QString visibilityText READ visibilityText NOTIFY formChanged)
    Q_PROPERTY(QStringList visibilityTitles READ visibilityTitles NOTIFY formChanged)
    Q_PROPERTY(int visibilityIndex READ visibilityIndex NOTIFY formChanged)
    Q_PROPERTY(bool visibilityChoosable READ isVisibilityChoosable NOTIFY formChanged)
    Q_PROPERTY(bool creating READ isCreating NOTIFY formChanged)
public:
    static QString defaultBoardName() { return QStringLiteral("New Board"); }

    PNPCreateBoardViewController(PNPMember *member, PNPOrganization *organization, QObject *parent = nullptr);

    QString name() const { return m_name; }
    void setName(const QString &name);
    PNPOrganization *organization() const { return m_form.organization(); }
    QString organizationName() const;
    // "(none)", then the organizations in which the member may add boards; the current one's row.
    QStringList organizationTitles();
    int organizationIndex();
    // Row 0 makes a personal board, row r the board of the (r−1)th possible organization.
    Q_INVOKABLE void selectOrganizationRow(int row);
    bool isOrganizationChoosable() { return !m_creating && !m_form.possibleOrganizations().isEmpty(); }
    int visibility() const { return m_form.visibility(); }
    void setVisibility(int visibility);
    QString visibilityText() const { return m_form.visibilityText(); }
    // The permitted visibilities' texts, and the current one's row among them.
    QStringList visibilityTitles() const { return m_form.visibilityTitles(); }
    int visibilityIndex() const { return m_form.visibilityIndex(); }
    Q_INVOKABLE void selectVisibilityRow(int row);
    // The visibility can be changed while nothing is being sent and more than one is permitted.
    bool isVisibilityChoosable() const { return !m_creating && visibilityTitles().size() > 1; }
    bool isCreating() const { return m_creating; }

    Q_INVOKABLE void create();
    // Return in the name field creates the board once a name is typed.
    Q_INVOKABLE void nameFieldReturnPressed();
    Q_INVOKABLE void cancel();

signals:
    void formChanged();
    void boardCreated(PNPBoard *board);

private:
    PNPNewBoardForm m_form;
    QString m_name;
    bool m_creating = false;
};
