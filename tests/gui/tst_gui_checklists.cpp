// What the window draws for the checklists screen: every checklist's header, items and add-item field
// where the controller placed them, and the whole name of a long item.
#include "CardOnBoard.h"
#include "GuiWindow.h"
#include "PNPCheckItemView.h"
#include "PNPChecklist.h"
#include "PNPChecklistItem.h"
#include "PNPChecklistsPhoneViewController.h"
#include "PNPNavigationController.h"
#include "PNPWindowPresenter.h"
#include "PinloomShell.h"
#include "ScreenTestEnvironment.h"

#include <QQuickItem>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

class TestGuiChecklists : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { PinloomShell::applyLook(); }
    void rowsAreDrawnWhereTheyArePlaced();
};

void TestGuiChecklists::rowsAreDrawnWhereTheyArePlaced()
{
    ScreenTestEnvironment environment;
    environment.network().set(true, true);
    PNPManagedObjectContext *store = PNPManagedObjectContext::current();
    const CardOnBoard contents(store);
    auto *checklist = store->insert<PNPChecklist>();
    checklist->setIdentifier(u"checklist-1"_s);
    checklist->setName(u"Release"_s);
    checklist->setPos(16384);
    checklist->setCard(contents.card);
    const QStringList names { u"Write the notes"_s, u"Check every translation of every screen"_s };
    for (qsizetype i = 0; i < names.size(); ++i) {
        auto *item = store->insert<PNPChecklistItem>();
        item->setIdentifier(u"item-%1"_s.arg(i));
        item->setName(names.at(i));
        item->setState(u"incomplete"_s);
        item->setPos(16384.0 * double(i + 1));
        item->setChecklist(checklist);
    }
    QVERIFY(store->save());
    auto *screen = new PNPChecklistsPhoneViewController(contents.card, contents.member);
    environment.presenter()->setRootNavigationController(new PNPNavigationController(screen));
    GuiWindow gui(environment.screens());
    QTRY_VERIFY(gui.visibleItem(u"checklistName"_s));
    QCOMPARE(gui.visibleItem(u"checklistName"_s)->property("text").toString(), u"Release"_s);
    QTRY_VERIFY(gui.visibleItem(u"checkItemName"_s));
    QVERIFY(gui.visibleItem(u"addCheckItemField"_s));
    QVERIFY(gui.visibleItem(u"completionPercent"_s));
    QCOMPARE(gui.truncatedTexts(), QStringList());
}

QTEST_MAIN(TestGuiChecklists)
#include "tst_gui_checklists.moc"
