/*
 * Phone variant of the add-members screen. It passes true for the compact prompt, so web results
 * show the short invitation text and "Add" buttons.
 */
#pragma once

#include "PNPManageBoardMembersViewController.h"

#include <QtQml/qqmlregistration.h>

// The phone's add-members screen: the short invitation prompt.
class PNPManageBoardMembersPhoneViewController : public PNPManageBoardMembersViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made in C++")
public:
    explicit PNPManageBoardMembersPhoneViewController(PNPBoard *board, QObject *parent = nullptr)
        : PNPManageBoardMembersViewController(board, true, parent)
    {
    }
    // Both device variants report the base screen's view name.
    QString viewName() const override { return QStringLiteral("PNPManageBoardMembersViewController"); }
};
