// The tour's board administration on the demo roadmap: the settings with each chooser, the add-members
// screen in each of its ways (with the invitation for an unknown address and a small address book), and
// one member's screen with the role chooser.
#include "PNPBoard.h"
#include "PNPBoardAdministration.h"
#include "PNPBoardPadViewController.h"
#include "PNPBoardPhoneViewController.h"
#include "PNPChoiceListViewController.h"
#include "PNPManageBoardMembersContactsResultsViewController.h"
#include "PNPManageBoardMembersOrganizationResultsViewController.h"
#include "PNPManageBoardMembersWebResultsViewController.h"
#include "PNPManagedObjectContext.h"
#include "PNPMember.h"
#include "PNPMemberRoleSelectViewController.h"
#include "PNPNavigationController.h"
#include "PNPPresentation.h"
#include "PNPStandardScreenContext.h"
#include "PNPUserDefaults.h"
#include "PNPWindowPresenter.h"
#include "PNPinloom.h"
#include "PinloomShell.h"
#include "PinloomTour.h"

#include <QDir>
#include <QFile>

namespace PinloomTourSteps {

namespace {
// A linear search over every entity of the type in the current context; returns the first match,
// or null.
template <class Entity> Entity *stored(const std::function<bool(Entity *)> &test)
{
    for (Entity *entity : PNPManagedObjectContext::current()->fetch<Entity>())
        if (test(entity))
            return entity;
    return nullptr;
}

// A small address book for the contacts way.
QString writeAddressBook()
{
    // A fixed name in the temporary folder, truncated and rewritten on each run.
    const QString path = QDir::temp().filePath(QStringLiteral("pinloom-tour-contacts.vcf"));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(
            "BEGIN:VCARD\nVERSION:3.0\nFN:Grace Hopper\nEMAIL:grace@example.com\nEMAIL:gh@example.org\n"
            "END:VCARD\nBEGIN:VCARD\nVERSION:3.0\nFN:Alan Turing\nEMAIL:alan@example.com\nEND:VCARD\n");
    // The path is returned whether or not the file could be written.
    return path;
}
} // namespace

void addBoardAdminSteps(PinloomTour &tour)
{
    // The steps capture this pointer, so the tour must outlive its steps, as it does while it runs
    // them.
    PinloomTour *t = &tour;
    PNPStandardScreenContext *screens = tour.shell()->screens();
    PNPWindowPresenter *presenter = screens->windowPresenter();
    const bool tablet = screens->device()->isTablet();
    // Searches the root container's whole stack rather than the top screen, so it still finds the
    // board while settings or member screens are shown over it, and returns null once the board is
    // popped.
    const auto board = [presenter]() -> PNPBoardViewController * {
        for (PNPViewController *screen : presenter->rootNavigationController()->viewControllers())
            if (auto *found = qobject_cast<PNPBoardViewController *>(screen))
                return found;
        return nullptr;
    };
    const auto nothingPresented = [presenter] { return presenter->presentations().isEmpty(); };
    // Dismisses the first presentation's container without animation; the steps using it then wait
    // until no presentation remains.
    const auto dismissAll = [presenter] {
        presenter->dismissNavigationController(presenter->presentations().first()->container(), false);
    };

    // Points the address-book setting at the file written here before any members screen is made,
    // then pushes the demo board unanimated. The ready test also waits for the board's
    // memberships, which the member steps at the end need.
    tour.addStep(
        {},
        [presenter, tablet, screens] {
            screens->context().userDefaults->setValue(
                PNPUserDefaults::addressBookFileKey, writeAddressBook());
            PNPBoard *roadmap = stored<PNPBoard>(
                [](PNPBoard *b) { return b->name() == QStringLiteral("Product Roadmap"); });
            PNPMember *member = PNPinloom::sharedPinloom()->authorizedMember();
            // The tablet gets the pad board screen, any other layout the phone one.
            PNPBoardViewController *screen = tablet
                ? static_cast<PNPBoardViewController *>(new PNPBoardPadViewController(roadmap, member))
                : new PNPBoardPhoneViewController(roadmap, member);
            presenter->rootNavigationController()->pushViewController(screen, false);
        },
        [board] { return board() && !board()->isReloading() && !board()->board()->memberships().isEmpty(); });

    // The settings and each chooser.
    tour.addStep(
        QStringLiteral("board-settings"), [board] { board()->didTapSettingsButton(); },
        [t] { return t->top<PNPBoardSettingsViewController>() != nullptr; });
    // Each chooser's picture with its settings section and row, in that order.
    const QList<std::pair<QString, std::pair<int, int>>> choosers {
        { QStringLiteral("board-settings-organization"), { PNPBoardSettingsViewController::NameSection, 1 } },
        { QStringLiteral("board-settings-visibility"),
            { PNPBoardSettingsViewController::PermissionsSection, 0 } },
        { QStringLiteral("board-settings-commenting"),
            { PNPBoardSettingsViewController::PermissionsSection, 1 } },
        { QStringLiteral("board-settings-voting"),
            { PNPBoardSettingsViewController::PermissionsSection, 2 } },
        { QStringLiteral("board-settings-adding-members"),
            { PNPBoardSettingsViewController::PermissionsSection, 3 } },
    };
    // Two steps per chooser: open it and take its picture, then pop back until settings is on top,
    // so every chooser opens from the settings screen; five choosers make ten steps.
    for (const auto &[picture, row] : choosers) {
        tour.addStep(
            picture,
            [t, row] { t->top<PNPBoardSettingsViewController>()->didSelectRow(row.first, row.second); },
            [t] { return t->top<PNPChoiceListViewController>() != nullptr; });
        tour.addStep(
            {}, [t] { t->topScreen()->navigationController()->popViewControllerAnimated(false); },
            [t] { return t->top<PNPBoardSettingsViewController>() != nullptr; });
    }
    // Closes the settings presentation before the members screen is opened.
    tour.addStep({}, dismissAll, nothingPresented);

    // The add-members screen in each way.
    const auto members = [t] { return t->top<PNPManageBoardMembersViewController>(); };
    // Checks both the loading indicator and the debounce timer, so the test does not pass while
    // typed text still waits for its search to start.
    const auto webDone = [members] {
        PNPManageBoardMembersViewController *screen = members();
        return screen && !screen->webResultsViewController()->isLoadingShown()
            && !screen->webResultsViewController()->hasDebounceTimer();
    };
    tour.addStep(
        {}, [board] { board()->didTapAddMembersButton(); }, [members] { return members() != nullptr; });
    // "dav" must give at least one web result.
    tour.addStep(
        QStringLiteral("members-web"), [members] { members()->setSearchText(QStringLiteral("dav")); },
        [members, webDone] {
            return webDone() && members()->webResultsViewController()->results()->rowCount() > 0;
        });
    // An address with no matching member must bring up the invite.
    tour.addStep(
        QStringLiteral("members-invite"),
        [members] { members()->setSearchText(QStringLiteral("jane.doe-smith@example.com")); },
        [members, webDone] { return webDone() && members()->webResultsViewController()->isInviteShown(); });
    tour.addStep(
        QStringLiteral("members-organization"),
        [members] {
            // The search text is cleared before the scope changes, so the organization results are
            // not filtered by the earlier address.
            members()->setSearchText({});
            members()->setScope(PNPManageBoardMembersViewController::OrganizationScope);
        },
        [members] { return members()->organizationResultsViewController()->results()->rowCount() > 0; });
    tour.addStep(
        QStringLiteral("members-contacts"),
        [members] { members()->setScope(PNPManageBoardMembersViewController::ContactsScope); },
        [members] { return members()->contactsResultsViewController()->results()->rowCount() > 0; });
    tour.addStep(
        QStringLiteral("members-contact-invite"),
        [members] { members()->contactsResultsViewController()->didTapAddButton(0); },
        [t] { return t->top<PNPContactInviteViewController>() != nullptr; });
    // Closes the members presentation before the member screen is shown.
    tour.addStep({}, dismissAll, nothingPresented);

    // One member and the role chooser.
    tour.addStep(
        QStringLiteral("member-on-board"),
        [board] {
            // The stored member with username "bob".
            board()->administration()->showMember(
                stored<PNPMember>([](PNPMember *m) { return m->username() == QStringLiteral("bob"); }));
        },
        [t] { return t->top<PNPMemberOnBoardViewController>() != nullptr; });
    tour.addStep(
        QStringLiteral("member-role"), [t] { t->top<PNPMemberOnBoardViewController>()->didSelectRoleRow(); },
        [t] { return t->top<PNPMemberRoleSelectViewController>() != nullptr; });
    // Closes the member presentations before the board is popped.
    tour.addStep({}, dismissAll, nothingPresented);
    // Pops the board unanimated; the test waits until no board screen remains anywhere in the root
    // stack, leaving the stack as it was before the first step.
    tour.addStep(
        {}, [t] { t->topScreen()->navigationController()->popViewControllerAnimated(false); },
        [board] { return board() == nullptr; });
}

} // namespace PinloomTourSteps
