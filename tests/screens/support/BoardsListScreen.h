#pragma once

#include "PNPDeviceProfile.h"
#include "PNPMemberBoardsPadViewController.h"
#include "PNPMemberBoardsViewController.h"
#include "PNPReasonableNavigationController.h"
#include "PNPWindowPresenter.h"
#include "ScreenTestEnvironment.h"

// The member's boards list in the layout's own form, made the root screen as the application does.
inline PNPMemberBoardsViewController *showBoardsList(
    ScreenTestEnvironment &environment, PNPMember *member, PNPDeviceProfile::Idiom idiom)
{
    PNPMemberBoardsViewController *boards = nullptr;
    if (idiom == PNPDeviceProfile::Idiom::Tablet) {
        auto *pad = new PNPMemberBoardsPadViewController;
        pad->setMember(member);
        boards = pad;
    } else {
        boards = new PNPMemberBoardsViewController(member);
    }
    environment.presenter()->setRootNavigationController(new PNPReasonableNavigationController(boards));
    return boards;
}
