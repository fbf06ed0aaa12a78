// The screens the phone card screen pushes for the rows of its details block, each made for this card and
// member.
#include "PNPCardPhoneViewController.h"

#include "PNPChecklistsPhoneViewController.h"
#include "PNPNavigationController.h"

void PNPCardPhoneViewController::openDetailScreen(const QString &key)
{
    if (key == QStringLiteral("checklists"))
        pushDetailScreen(new PNPChecklistsPhoneViewController(m_card, m_member));
}

void PNPCardPhoneViewController::pushDetailScreen(PNPViewController *screen)
{
    setMode(PNPCardScreenMode::Viewing);
    if (PNPNavigationController *container = navigationController())
        container->pushViewController(screen, true);
    else
        delete screen;
}
