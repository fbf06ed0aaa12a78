// The tour's list column: a list of the tour's own store holding every kind of card tile, shown on a
// screen of its own, then with the add-card editor open.
#include "PNPAttachment.h"
#include "PNPAttachmentPreview.h"
#include "PNPCard.h"
#include "PNPList.h"
#include "PNPListColumnViewController.h"
#include "PNPListView.h"
#include "PNPLocalCard.h"
#include "PNPManagedObjectContext.h"
#include "PNPMember.h"
#include "PNPModelClock.h"
#include "PNPNavigationController.h"
#include "PNPStandardScreenContext.h"
#include "PNPWindowPresenter.h"
#include "PinloomShell.h"
#include "PinloomTour.h"

#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QStandardPaths>
#include <QUrl>

namespace PinloomTourSteps {

namespace {
// A picture for the cover, made where the tour keeps its data.
QString coverPicture()
{
    // The same file name in the temp location is used on every call, so each call overwrites the
    // picture.
    const QString path = QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation))
                             .filePath(QStringLiteral("pinloom-tour-cover.png"));
    // The 484 by 242 size matches the width and height that tileKinds gives the cover preview.
    QImage image(484, 242, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 0, 242);
    sky.setColorAt(0, QColor(0x3f, 0x8f, 0xd2));
    sky.setColorAt(1, QColor(0xf2, 0xc9, 0x4c));
    painter.fillRect(image.rect(), sky);
    painter.setBrush(QColor(0x2e, 0x6b, 0x3a));
    painter.setPen(Qt::NoPen);
    // The ellipse is centred at y 300 with a vertical radius of 120, so it spans y 180 to 420.
    // Only its upper part, from 180 to the bottom edge at 242, falls inside the image.
    painter.drawEllipse(QPoint(120, 300), 260, 120);
    // Painting is ended before the image is saved.
    painter.end();
    image.save(path);
    // The preview takes the picture as a file URL string, not as a path.
    return QUrl::fromLocalFile(path).toString();
}

PNPMember *member(PNPManagedObjectContext *store, const QString &name, const QString &initials)
{
    auto *member = store->insert<PNPMember>();
    // The identifier is built from the initials, so two members with the same initials get the
    // same identifier.
    member->setIdentifier(QStringLiteral("tour-member-") + initials);
    member->setFullName(name);
    member->setInitials(initials);
    return member;
}

PNPCard *card(PNPManagedObjectContext *store, PNPList *list, const QString &name)
{
    auto *card = store->insert<PNPCard>();
    // The identifier and the position both come from the list's card count before this card is
    // attached. With two cards already counted, it becomes tour-card-2 at position 16384 × 3 =
    // 49152.
    card->setIdentifier(QStringLiteral("tour-card-%1").arg(list->cards().size()));
    card->setName(name);
    card->setPos(16384.0 * (list->cards().size() + 1));
    // Both the list identifier and the list relation are set on the card.
    card->setIdList(list->identifier());
    card->setList(list);
    return card;
}

QVariantMap label(const QString &color, const QString &name = {})
{
    // The colour is always set. A name is stored only when one is given, so the unnamed labels
    // carry just a colour.
    QVariantMap label { { QStringLiteral("color"), color } };
    if (!name.isEmpty())
        label.insert(QStringLiteral("name"), name);
    return label;
}

// Every kind of tile: labels (one of an unknown colour), every badge a column shows, due states, votes,
// members (one deactivated, one whose picture never arrives), a cover, a long name, markup shown as text,
// no name, and a card made on this device that the service does not know.
PNPList *tileKinds()
{
    PNPManagedObjectContext *store = PNPManagedObjectContext::current();
    auto *list = store->insert<PNPList>();
    list->setIdentifier(QStringLiteral("tour-tile-kinds"));
    list->setName(QStringLiteral("Every kind of tile"));
    // The due dates are set relative to the model clock: 9 days ahead, 3 hours ahead, 2 hours ago
    // and 3 days ago.
    const QDateTime now = PNPModelClock::now();

    PNPCard *labelled = card(store, list, QStringLiteral("Labels of every colour"));
    labelled->setLabels(
        { label(QStringLiteral("green"), QStringLiteral("Ready")), label(QStringLiteral("yellow")),
            label(QStringLiteral("orange")), label(QStringLiteral("red"), QStringLiteral("Urgent")),
            label(QStringLiteral("purple")), label(QStringLiteral("blue")), label(QStringLiteral("pink")) });

    PNPCard *badged = card(store, list, QStringLiteral("Every badge"));
    // The badge counts are set directly. No attachments, checklist items or comments are made
    // behind them.
    badged->setBadgesAttachments(2);
    badged->setBadgesCheckItems(5);
    badged->setBadgesCheckItemsChecked(2);
    badged->setBadgesComments(3);
    badged->setBadgesDescription(true);
    badged->setBadgesDue(now.addDays(9));
    badged->setBadgesCaseLog(QStringLiteral("PIN-42"));
    badged->setBadgesVotes(2);
    badged->setBadgesViewingMemberVoted(true);

    PNPCard *done = card(store, list, QStringLiteral("Checklist done, due soon"));
    done->setBadgesCheckItems(4);
    done->setBadgesCheckItemsChecked(4);
    done->setBadgesDue(now.addSecs(3 * 3600));
    PNPCard *overdue = card(store, list, QStringLiteral("Overdue"));
    overdue->setBadgesDue(now.addSecs(-2 * 3600));
    overdue->setBadgesVotes(1);
    PNPCard *wayOverdue = card(store, list, QStringLiteral("Way overdue"));
    wayOverdue->setBadgesDue(now.addDays(-3));

    PNPMember *ghost = member(store, QStringLiteral("Gus Ghost"), QStringLiteral("GG"));
    // The member type "ghost" is what marks this member as deactivated.
    ghost->setMemberType(QStringLiteral("ghost"));
    PNPMember *unreachable = member(store, QStringLiteral("Una Unloaded"), QStringLiteral("UU"));
    unreachable->setAvatarHash(QStringLiteral("00000000000000000000000000000000"));
    PNPCard *members = card(store, list, QStringLiteral("Six members"));
    members->setMembers({ member(store, QStringLiteral("Alice Archer"), QStringLiteral("AA")),
        member(store, QStringLiteral("Bob Baker"), QStringLiteral("BB")),
        member(store, QStringLiteral("Carol Cook"), QStringLiteral("CC")),
        member(store, QStringLiteral("Dave Dyer"), QStringLiteral("DD")), ghost, unreachable });
    members->setBadgesComments(1);

    PNPCard *covered = card(store, list, QStringLiteral("A cover picture"));
    // The cover is an attachment whose preview points at the drawn picture. The preview has the
    // picture's own 484 by 242 size.
    auto *cover = store->insert<PNPAttachment>();
    cover->setIdentifier(QStringLiteral("tour-cover"));
    auto *preview = store->insert<PNPAttachmentPreview>();
    preview->setUrl(coverPicture());
    preview->setWidth(484);
    preview->setHeight(242);
    preview->setAttachment(cover);
    covered->setCoverAttachment(cover);

    card(store, list,
        QStringLiteral(
            "A long name that goes on and on: gather the feedback from the beta testers, sort it by "
            "how often each wish came up, and write the three most wanted ones down as cards"));
    card(store, list, QStringLiteral("<b>Markup</b> & <i>entities</i> show as typed"));
    // This card has no name and carries a single blue label.
    card(store, list, QString())->setLabels({ label(QStringLiteral("blue")) });

    // The local card gets no identifier. Its position follows the same 16384 spacing after the
    // cards counted so far.
    auto *local = store->insert<PNPLocalCard>();
    local->setName(QStringLiteral("Made on this device, not yet on the service"));
    local->setClosed(false);
    local->setDateCreated(QDateTime::currentDateTimeUtc());
    local->setPos(16384.0 * (list->cards().size() + 1));
    local->setIdList(list->identifier());
    local->setList(list);
    // The tour's list is not on the service: the offline queue's attempt is refused, and the card stays
    // shown as unsynced until the column is built again.
    store->save();
    return list;
}
} // namespace

void addListColumnSteps(PinloomTour &tour)
{
    PinloomTour *t = &tour;
    PNPWindowPresenter *presenter = tour.shell()->screens()->windowPresenter();
    tour.addStep(
        QStringLiteral("list-column"),
        [presenter] {
            presenter->rootNavigationController()->pushViewController(
                new PNPListColumnViewController(tileKinds(), false), false);
        },
        [t] { return t->top<PNPListColumnViewController>() != nullptr; });
    tour.addStep(
        QStringLiteral("list-column-adding"),
        [t] {
            PNPListView *column = t->top<PNPListColumnViewController>()->listView();
            // The add-card editor is opened and then given text. The check waits for the list view
            // to be in the adding-card state.
            column->beginAddingCardButtonPressed();
            column->setAddCardText(QStringLiteral("A card typed here"));
        },
        [t] {
            return t->top<PNPListColumnViewController>()->listView()->state()
                == PNPListView::State::AddingCard;
        });
    tour.addStep(
        {},
        [t] {
            // Adding is cancelled before the column is popped, and the check waits until no list
            // column is on top.
            t->top<PNPListColumnViewController>()->listView()->cancelAddingCard();
            t->topScreen()->navigationController()->popViewControllerAnimated(false);
        },
        [t] { return t->top<PNPListColumnViewController>() == nullptr; });
}

} // namespace PinloomTourSteps
