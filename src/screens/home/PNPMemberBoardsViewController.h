#pragma once

#include "PNPViewController.h"

class PNPMember;

// The signed-in member's home screen. For now it names the member whose boards it will list; the boards
// list itself (sections, rows, loads) comes with its own screen work.
class PNPMemberBoardsViewController : public PNPViewController {
    Q_OBJECT
    Q_PROPERTY(QString memberName READ memberName NOTIFY memberChanged)
public:
    explicit PNPMemberBoardsViewController(PNPMember *member, QObject *parent = nullptr);

    PNPMember *member() const { return m_member; }
    void setMember(PNPMember *member);
    QString memberName() const { return m_memberName; }

    void viewWillAppear(bool animated) override;

signals:
    void memberChanged();

private:
    PNPMember *m_member = nullptr; // belongs to the store; forgotten when the store is emptied
    QString m_memberName;
};
