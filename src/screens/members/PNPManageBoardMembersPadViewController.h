/*
 * Tablet variant of the add-members screen. It passes false for the compact prompt, so web results
 * show the long invitation text and "Add to Board" buttons.
 */
#pragma once

#include "PNPManageBoardMembersViewController.h"

#include <QtQml/qqmlregistration.h>

// The tablet's add-members screen: the full invitation prompt.
class PNPManageBoardMembersPadViewController : public PNPManageBoardMembersViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made in C++")
public:
    explicit PNPManageBoardMembersPadViewController(PNPBoard *board, QObject *parent = nullptr)
        : PNPManageBoardMembersViewController(board, false, parent)
    {
    }
    // Both device variants report the base screen's view name.
    QString viewName() const override { return QStringLiteral("PNPManageBoardMembersViewController"); }
};
