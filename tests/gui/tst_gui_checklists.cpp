// What the window draws for the checklists screen: every checklist's header, items and add-item field
// where the controller placed them, and the whole name of a long item; an item's name, however long (10,000
// characters, with or without spaces, checked or not), fits the row the controller measured for it.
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

namespace {
struct ItemShown {
    QString name;
    bool checked = false;
};

// A card online with one checklist, "Release", holding these items in order, its checklists screen shown.
bool showReleaseChecklist(ScreenTestEnvironment &environment, const QList<ItemShown> &items)
{
    environment.network().set(true, true);
    PNPManagedObjectContext *store = PNPManagedObjectContext::current();
    const CardOnBoard contents(store);
    auto *checklist = store->insert<PNPChecklist>();
    checklist->setIdentifier(u"checklist-1"_s);
    checklist->setName(u"Release"_s);
    checklist->setPos(16384);
    checklist->setCard(contents.card);
    for (qsizetype i = 0; i < items.size(); ++i) {
        auto *item = store->insert<PNPChecklistItem>();
        item->setIdentifier(u"item-%1"_s.arg(i));
        item->setName(items.at(i).name);
        item->setState(items.at(i).checked ? u"complete"_s : u"incomplete"_s);
        item->setPos(16384.0 * double(i + 1));
        item->setChecklist(checklist);
    }
    if (!store->save())
        return false;
    auto *screen = new PNPChecklistsPhoneViewController(contents.card, contents.member);
    environment.presenter()->setRootNavigationController(new PNPNavigationController(screen));
    return true;
}
} // namespace

class TestGuiChecklists : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { PinloomShell::applyLook(); }
    void rowsAreDrawnWhereTheyArePlaced();
    void longNamesFitTheirRows_data();
    void longNamesFitTheirRows();
};

void TestGuiChecklists::rowsAreDrawnWhereTheyArePlaced()
{
    ScreenTestEnvironment environment;
    QVERIFY(showReleaseChecklist(environment,
        { { u"Write the notes"_s, false }, { u"Check every translation of every screen"_s, false } }));
    GuiWindow gui(environment.screens());
    QTRY_VERIFY(gui.visibleItem(u"checklistName"_s));
    QCOMPARE(gui.visibleItem(u"checklistName"_s)->property("text").toString(), u"Release"_s);
    QTRY_VERIFY(gui.visibleItem(u"checkItemName"_s));
    QVERIFY(gui.visibleItem(u"addCheckItemField"_s));
    QVERIFY(gui.visibleItem(u"completionPercent"_s));
    QCOMPARE(gui.truncatedTexts(), QStringList());
}

void TestGuiChecklists::longNamesFitTheirRows_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("checked");
    const QString words = u"Check every translation of every screen, twice. "_s.repeated(205).left(10000);
    QTest::newRow("10,000 characters of words") << words << false;
    QTest::newRow("10,000 characters of words, checked") << words << true;
    QTest::newRow("10,000 characters without a space") << u"x"_s.repeated(10000) << false;
    QTest::newRow("a few lines") << u"Write the release notes for every platform we ship on"_s << true;
}

void TestGuiChecklists::longNamesFitTheirRows()
{
    QFETCH(QString, name);
    QFETCH(bool, checked);
    ScreenTestEnvironment environment;
    QVERIFY(showReleaseChecklist(environment, { { name, checked } }));
    GuiWindow gui(environment.screens());
    QTRY_VERIFY(gui.visibleItem(u"checkItemName"_s));
    QQuickItem *text = gui.visibleItem(u"checkItemName"_s);
    QQuickItem *row = text->parentItem();
    QCOMPARE(text->property("text").toString(), name);
    // The name's lines take the row's height less the insets above and below it.
    const qreal room = row->height() - 2 * PNPCheckItemView::nameVerticalInset;
    const qreal drawn = text->property("contentHeight").toReal();
    const QString measured = u"name %1 high in a row with room for %2"_s.arg(drawn).arg(room);
    QVERIFY2(drawn <= room + 0.5, qPrintable(measured));
    if (row->height() > PNPCheckItemView::minimumHeight)
        QVERIFY2(drawn >= room - 1.5, qPrintable(measured));
}

QTEST_MAIN(TestGuiChecklists)
#include "tst_gui_checklists.moc"
