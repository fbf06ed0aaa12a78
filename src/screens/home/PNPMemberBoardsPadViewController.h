#pragma once

#include "PNPMemberBoardsViewController.h"

// The tablet's home screen ("MemberBoards"). For now the same as the phone's; the tablet's boards grid
// comes with the boards list's own screen work.
class PNPMemberBoardsPadViewController : public PNPMemberBoardsViewController {
    Q_OBJECT
public:
    explicit PNPMemberBoardsPadViewController(QObject *parent = nullptr);

    QString viewName() const override { return QStringLiteral("PNPMemberBoardsViewController"); }
    // Opens the profile-picture screen (its transition "AvatarSelectSegue"); that screen comes with the
    // member menu, so nothing opens yet.
    virtual void showAvatarSelection() { }
};
