#include "PNPMemberBoardsPadViewController.h"

PNPMemberBoardsPadViewController::PNPMemberBoardsPadViewController(QObject *parent)
    : PNPMemberBoardsViewController(nullptr, parent)
{
}
