// A list column and the board's side of it, without rendering: states and heights, adding cards with
// their positions, device-made cards left out or followed until delivered, the not-synced alert, renaming,
// columns and tiles coming and going, and the rows under QAbstractItemModelTester.
#include "FixedTextMeasurer.h"
#include "PNPAlertQueue.h"
#include "PNPBoardColumns.h"
#include "PNPCard.h"
#include "PNPInternalInconsistencyException.h"
#include "PNPLabelView.h"
#include "PNPList.h"
#include "PNPListCardTableViewCell.h"
#include "PNPListCardsModel.h"
#include "PNPListColumnViewController.h"
#include "PNPListView.h"
#include "PNPLocalCard.h"
#include "PNPManagedObjectContext.h"
#include "PNPPlaceholderData.h"
#include "PNPScreenContext.h"
#include "PNPStandardScreenContext.h"
#include "PNPUtils.h"
#include "PNPViewController.h"
#include "PNPinloom.h"
#include "ScreenTestEnvironment.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

// Registered so State can be a QTest data column and be read with QFETCH.
Q_DECLARE_METATYPE(PNPListView::State)

namespace {
constexpr qreal listWidth = 268;
// Cap on the name label given to the columns at construction; nameLabelHeight() overrides it per
// row.
constexpr qreal tabletMaxNameHeight = 110;
} // namespace

// Each test runs offscreen on a fresh environment with a fixed text measurer and a reachable
// network. It gets a board controller, a set of columns 268 wide, and one list "Doing" at position
// 1000 that is not yet shown.
class TestScreensColumn : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void statesAndHeights_data();
    void statesAndHeights();
    void nameLabelHeight_data();
    void nameLabelHeight();
    void addingIsEnteredOnlyFromNormal();
    void readOnlyTakesTheKeyboardFromTheAddCardEditor();
    void addCardRules_data();
    void addCardRules();
    void addedCardIsALocalCardAtTheEnd_data();
    void addedCardIsALocalCardAtTheEnd();
    void refusedLocalCardsAreLeftOutAndOthersFollowed();
    void deliveredLocalCardIsRedrawnOnceAndNoLongerFollowed();
    void selectingACard();
    void renaming_data();
    void renaming();
    void columnsComeAndGo();
    void tilesComeAndGo();
    void rowsUnderTheModelTester();
    void columnScreenShowsItsLabelsInFull();
    void rowsAreMeasuredWhenAskedFor();

private:
    PNPManagedObjectContext *context() const { return PNPManagedObjectContext::current(); }
    PNPList *addList(const QString &name, double pos);
    PNPCard *addCard(PNPList *list, const QString &name, double pos, const QString &identifier);
    PNPListView *column(PNPList *list);

    // Installed in init() so line and row heights are fixed numbers the expected values rely on.
    std::unique_ptr<ScreenTestEnvironment> m_environment;
    FixedTextMeasurer m_measurer;
    std::unique_ptr<PNPViewController> m_board;
    std::unique_ptr<PNPBoardColumns> m_columns;
    // Created in init() with identifier "list-Doing" and name "Doing".
    PNPList *m_list = nullptr;
};

void TestScreensColumn::init()
{
    m_environment = std::make_unique<ScreenTestEnvironment>();
    m_environment->screens()->context().textMeasurer = &m_measurer;
    m_environment->network().set(true, true);
    m_environment->pinloom()->setAuthorization(PNPAuthorization::authorizationFromToken(u"m1/token"_s));
    m_board = std::make_unique<PNPViewController>();
    // Called after the network is set so the board takes up its state; renaming() calls it again
    // after changing the network.
    m_board->reachabilityChanged();
    m_columns = std::make_unique<PNPBoardColumns>(m_board.get(), listWidth, tabletMaxNameHeight);
    m_list = addList(u"Doing"_s, 1000);
}

void TestScreensColumn::cleanup()
{
    // Columns go before the board they were built with, and the environment last.
    m_columns.reset();
    m_board.reset();
    m_environment.reset();
}

PNPList *TestScreensColumn::addList(const QString &name, double pos)
{
    // Inserted into the current context; the identifier is made from the name, e.g. "list-Doing".
    auto *list = context()->insert<PNPList>();
    list->setIdentifier(u"list-"_s + name);
    list->setName(name);
    list->setPos(pos);
    return list;
}

PNPCard *TestScreensColumn::addCard(PNPList *list, const QString &name, double pos, const QString &identifier)
{
    // An empty identifier makes a PNPLocalCard, a card made on the device and not yet delivered;
    // any other identifier makes a plain PNPCard.
    auto *card = identifier.isEmpty() ? context()->insert<PNPLocalCard>() : context()->insert<PNPCard>();
    card->setIdentifier(identifier);
    card->setName(name);
    card->setPos(pos);
    card->setList(list);
    return card;
}

PNPListView *TestScreensColumn::column(PNPList *list)
{
    // Replaces the board's lists with this one list and returns its view. Calling it again builds
    // the column anew, which refusedLocalCardsAreLeftOutAndOthersFollowed relies on.
    m_columns->setLists({ list });
    return m_columns->listViewForList(list);
}

void TestScreensColumn::statesAndHeights_data()
{
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<bool>("adding");
    QTest::addColumn<PNPListView::State>("state");
    QTest::addColumn<qreal>("minHeight");
    QTest::addColumn<bool>("addButton");
    QTest::addColumn<bool>("menuButton");
    QTest::addColumn<qreal>("editorHeight");
    // A one-line name gives a 44-point name label.
    QTest::newRow("normal") << false << false << PNPListView::State::Normal << 88.0 << true << true << 0.0;
    QTest::newRow("read-only") << true << false << PNPListView::State::ReadOnly << 46.0 << false << false
                               << 0.0;
    QTest::newRow("adding") << false << true << PNPListView::State::AddingCard << 158.0 << false << true
                            << 66.0;
}

void TestScreensColumn::statesAndHeights()
{
    QFETCH(bool, readOnly);
    QFETCH(bool, adding);
    QFETCH(PNPListView::State, state);
    QFETCH(qreal, minHeight);
    QFETCH(bool, addButton);
    QFETCH(bool, menuButton);
    QFETCH(qreal, editorHeight);
    // Set before the column is built, so the view starts in that state.
    m_columns->setReadOnly(readOnly);
    PNPListView *listView = column(m_list);
    QSignalSpy resized(m_columns.get(), &PNPBoardColumns::listViewNeedsResize);
    if (adding)
        listView->beginAddingCardButtonPressed();
    QCOMPARE(listView->state(), state);
    QCOMPARE(listView->minHeight(), minHeight);
    QCOMPARE(listView->beginAddingCardsButtonShown(), addButton);
    QCOMPARE(listView->menuButtonShown(), menuButton);
    QCOMPARE(listView->addCardEditorHeight(), editorHeight);
    // A resize is requested only when the view enters adding.
    QCOMPARE(resized.isEmpty(), !adding);
    QCOMPARE(m_columns->numberOfListViewsAddingCards(), adding ? 1 : 0);
}

void TestScreensColumn::nameLabelHeight_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<qreal>("maxNameHeight");
    QTest::addColumn<qreal>("height");
    // Lines are 20 high; the label is 246 wide less its insets of 11.
    QTest::newRow("one line") << u"Doing"_s << 110.0 << 44.0;
    QTest::newRow("empty") << QString() << 110.0 << 44.0;
    QTest::newRow("three lines") << QString(60, u'x') << 110.0 << 82.0;
    QTest::newRow("capped on the phone") << QString(60, u'x') << 50.0 << 72.0;
    QTest::newRow("capped on the tablet") << QString(500, u'x') << 110.0 << 132.0;
}

void TestScreensColumn::nameLabelHeight()
{
    QFETCH(QString, name);
    QFETCH(qreal, maxNameHeight);
    QFETCH(qreal, height);
    m_list->setName(name);
    PNPListView *listView = column(m_list);
    // Set after the column is built, overriding the cap given to the columns.
    listView->setMaxNameHeight(maxNameHeight);
    QCOMPARE(listView->nameLabelHeight(), height);
}

void TestScreensColumn::addingIsEnteredOnlyFromNormal()
{
    m_columns->setReadOnly(true);
    PNPListView *listView = column(m_list);
    // A read-only column asked directly for AddingCard throws instead of switching.
    QVERIFY_THROWS_EXCEPTION(
        PNPInternalInconsistencyException, listView->setState(PNPListView::State::AddingCard));
}

void TestScreensColumn::readOnlyTakesTheKeyboardFromTheAddCardEditor()
{
    PNPListView *listView = column(m_list);
    listView->beginAddingCardButtonPressed();
    // Turning read-only while adding takes the keyboard from the editor, moves to ReadOnly and
    // drops the adding count to 0.
    m_columns->setReadOnly(true);
    QCOMPARE(listView->editorWithKeyboard(), PNPListView::Editor::None);
    QCOMPARE(listView->state(), PNPListView::State::ReadOnly);
    QCOMPARE(m_columns->numberOfListViewsAddingCards(), 0);
}

void TestScreensColumn::addCardRules_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("pressAdd");
    QTest::addColumn<QStringList>("added");
    QTest::addColumn<bool>("stillAdding");
    // Rows: trimmed text with Add keeps adding. Blank text closes the editor, by newline or by
    // Add. A newline adds the text before it and keeps the editor. Of pasted lines, only the first
    // becomes a card.
    QTest::newRow("trimmed") << u"  Write tests \t"_s << true << QStringList { u"Write tests"_s } << true;
    QTest::newRow("blanks close the editor") << u" \n"_s << false << QStringList {} << false;
    QTest::newRow("blanks, Add") << u"   "_s << true << QStringList {} << false;
    QTest::newRow("Return adds and keeps the editor")
        << u"First\n"_s << false << QStringList { u"First"_s } << true;
    QTest::newRow("pasted lines: the first is added")
        << u"One\nTwo"_s << false << QStringList { u"One"_s } << true;
}

void TestScreensColumn::addCardRules()
{
    QFETCH(QString, typed);
    QFETCH(bool, pressAdd);
    QFETCH(QStringList, added);
    QFETCH(bool, stillAdding);
    PNPListView *listView = column(m_list);
    listView->beginAddingCardButtonPressed();
    // A newline in the text acts as Return, so the rows without pressAdd still add.
    listView->setAddCardText(typed);
    if (pressAdd)
        listView->addButtonPressed();
    QStringList names;
    for (const PNPListCardsModel::Entry &entry : listView->cards()->entries())
        names.append(entry.card->name());
    QCOMPARE(names, added);
    // The editor text is cleared in every row, whether a card was added or not.
    QCOMPARE(listView->addCardText(), QString());
    QCOMPARE(listView->state() == PNPListView::State::AddingCard, stillAdding);
    QCOMPARE(listView->editorWithKeyboard() == PNPListView::Editor::AddCard, stillAdding);

    // Cancelling always ends at Normal with no column counted as adding.
    listView->cancelAddingCard();
    QCOMPARE(listView->state(), PNPListView::State::Normal);
    QCOMPARE(m_columns->numberOfListViewsAddingCards(), 0);
}

void TestScreensColumn::addedCardIsALocalCardAtTheEnd_data()
{
    QTest::addColumn<QList<double>>("positions");
    QTest::addColumn<double>("placeholderPos");
    QTest::addColumn<double>("pos");
    // The new card goes one step of 16384 past the last row, placeholder included, or at 16384 in
    // an empty column. For example, 16384 + 16384 = 32768, and a placeholder at 50000 gives 66384.
    QTest::newRow("first card") << QList<double> {} << -1.0 << 16384.0;
    QTest::newRow("after the last card") << QList<double> { 100, 16384 } << -1.0 << 32768.0;
    QTest::newRow("after a placeholder") << QList<double> { 100 } << 50000.0 << 66384.0;
}

void TestScreensColumn::addedCardIsALocalCardAtTheEnd()
{
    QFETCH(QList<double>, positions);
    QFETCH(double, placeholderPos);
    QFETCH(double, pos);
    for (const double position : positions)
        addCard(m_list, u"card"_s, position, u"c%1"_s.arg(position));
    PNPListView *listView = column(m_list);
    PNPCardPlaceholderData placeholder;
    placeholder.fakePos = placeholderPos;
    placeholder.cellHeight = 30;
    // A placeholderPos of -1 means no placeholder row.
    if (placeholderPos >= 0)
        listView->cards()->insertEntry(listView->cards()->rowCount(), { nullptr, &placeholder });
    QSignalSpy scrolled(listView, &PNPListView::scrollToBottomRequested);

    listView->beginAddingCardButtonPressed();
    listView->setAddCardText(u"New card\n"_s);
    // The added card is the last entry and must be a PNPLocalCard.
    const auto *card = dynamic_cast<PNPLocalCard *>(listView->cards()->entries().last().card);
    QVERIFY(card);
    QCOMPARE(card->name(), u"New card"_s);
    QCOMPARE(card->pos(), pos);
    QCOMPARE(card->closed(), false);
    QCOMPARE(card->list(), m_list);
    QCOMPARE(card->idList(), m_list->identifier());
    QCOMPARE(card->dateCreated(), PNPScreenContext::shared().clock->now());
    // No unsaved changes remain in the context after the add.
    QVERIFY(!context()->hasChanges());
    // The local card stays tracked until it is delivered.
    QVERIFY(m_columns->trackedLocalCards().contains(const_cast<PNPLocalCard *>(card)));
    // The scroll-to-bottom request carries the standard animation duration.
    QCOMPARE(scrolled.last().first().toInt(), PNPUtils::standardAnimationDurationMs);
}

void TestScreensColumn::refusedLocalCardsAreLeftOutAndOthersFollowed()
{
    // There are four cards: one with an identifier, one local and waiting, one local and refused
    // with an error, and one archived.
    PNPCard *known = addCard(m_list, u"Known"_s, 1, u"c1"_s);
    PNPCard *pending = addCard(m_list, u"Pending"_s, 2, {});
    auto *refused = static_cast<PNPLocalCard *>(addCard(m_list, u"Refused"_s, 3, {}));
    refused->setError(u"invalid value for idList"_s);
    addCard(m_list, u"Archived"_s, 4, u"c4"_s)->setClosed(true);
    PNPListView *listView = column(m_list);
    // Only the known and the waiting card become rows. Of the local cards, only the waiting one is
    // followed.
    QCOMPARE(listView->cards()->entries(),
        (QList<PNPListCardsModel::Entry> { { known, nullptr }, { pending, nullptr } }));
    QCOMPARE(m_columns->trackedLocalCards(), QSet<PNPCard *> { pending });

    // Refused while shown: it stays until the column is built again.
    static_cast<PNPLocalCard *>(pending)->setError(u"refused"_s);
    QVERIFY(context()->save());
    // The card refused after the column was built keeps its row. A rebuilt column leaves it out,
    // giving 1 row.
    QCOMPARE(listView->cards()->rowCount(), 2);
    QCOMPARE(column(m_list)->cards()->rowCount(), 1);
}

void TestScreensColumn::deliveredLocalCardIsRedrawnOnceAndNoLongerFollowed()
{
    PNPCard *pending = addCard(m_list, u"Pending"_s, 2, {});
    PNPListView *listView = column(m_list);
    // Row 0 holds the tile of the waiting local card, not yet saved.
    PNPListCardTableViewCell *tile = m_columns->cardViewForIndex(listView, 0);
    QVERIFY(!tile->isSaved());
    QSignalSpy redrawn(tile, &PNPListCardTableViewCell::reloaded);

    // A rename while waiting brings no redraw. Getting an identifier redraws once, marks the tile
    // saved and ends the tracking, so a later identifier change redraws nothing.
    pending->setName(u"Renamed while pending"_s);
    QVERIFY(context()->save());
    QCOMPARE(redrawn.size(), 0);
    pending->setIdentifier(u"c-new"_s);
    QVERIFY(context()->save());
    QCOMPARE(redrawn.size(), 1);
    QVERIFY(tile->isSaved());
    QVERIFY(m_columns->trackedLocalCards().isEmpty());
    pending->setIdentifier(u"c-newer"_s);
    QVERIFY(context()->save());
    QCOMPARE(redrawn.size(), 1);
}

void TestScreensColumn::selectingACard()
{
    PNPCard *known = addCard(m_list, u"Known"_s, 1, u"c1"_s);
    addCard(m_list, u"Pending"_s, 2, {});
    PNPListView *listView = column(m_list);
    PNPCardPlaceholderData placeholder;
    placeholder.fakePos = 3;
    // The placeholder goes in as row 2, after the two cards.
    listView->cards()->insertEntry(2, { nullptr, &placeholder });
    QSignalSpy opened(m_columns.get(), &PNPBoardColumns::cardSelected);

    // Row 0, the known card, opens it. Row 2, the placeholder, does nothing and shows no alert.
    // Row 1, the undelivered card, opens nothing and queues one "Card not synced" alert.
    listView->didSelectRow(0);
    QCOMPARE(opened.size(), 1);
    QCOMPARE(opened.first().first().value<PNPCard *>(), known);
    listView->didSelectRow(2);
    QCOMPARE(opened.size(), 1);
    QVERIFY(m_environment->alerts()->alerts().isEmpty());

    listView->didSelectRow(1);
    QCOMPARE(opened.size(), 1);
    QCOMPARE(m_environment->alerts()->alerts().size(), 1);
    const PNPAlert alert = m_environment->alerts()->alerts().first();
    QCOMPARE(alert.title, u"Card not synced"_s);
    QCOMPARE(
        alert.message, u"That card doesn't really exist yet! Check your network connection and try again."_s);
    QCOMPARE(alert.buttons, QStringList { u"OK"_s });
}

void TestScreensColumn::renaming_data()
{
    QTest::addColumn<bool>("online");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("editing");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("requests");
    // Rows: a trimmed new name sends one request. The same name or a blank one keeps "Doing" and
    // sends none. Offline or read-only, tapping never starts editing.
    QTest::newRow("renamed, trimmed") << true << false << u"  Done \n"_s << true << u"Done"_s << 1;
    QTest::newRow("same name sends nothing") << true << false << u"Doing"_s << true << u"Doing"_s << 0;
    QTest::newRow("blank keeps the name") << true << false << u"  "_s << true << u"Doing"_s << 0;
    QTest::newRow("offline") << false << false << u"Done"_s << false << u"Doing"_s << 0;
    QTest::newRow("read-only board") << true << true << u"Done"_s << false << u"Doing"_s << 0;
}

void TestScreensColumn::renaming()
{
    QFETCH(bool, online);
    QFETCH(bool, readOnly);
    QFETCH(QString, typed);
    QFETCH(bool, editing);
    QFETCH(QString, name);
    QFETCH(int, requests);
    // The second flag comes from the row's "online" value, and the board is told again.
    m_environment->network().set(true, online);
    m_board->reachabilityChanged();
    m_columns->setReadOnly(readOnly);
    PNPListView *listView = column(m_list);

    listView->didTapListName();
    QCOMPARE(listView->isEditingListName(), editing);
    if (!editing)
        return;
    QCOMPARE(listView->listNameEditorText(), u"Doing"_s);
    listView->setListNameEditorText(typed);
    // Ending with cancelEditing still applies the typed text: in the first row the name becomes
    // "Done".
    listView->cancelEditing();
    QVERIFY(!listView->isEditingListName());
    QCOMPARE(listView->listNameEditorText(), QString());
    QCOMPARE(listView->name(), name);
    QCOMPARE(m_list->name(), name);
    // Counts the requests the board has outstanding as requestor, i.e. renames sent.
    QCOMPARE(m_environment->pinloom()->outstandingRequestCountForRequestor(m_board.get()), requests);
}

void TestScreensColumn::columnsComeAndGo()
{
    // "First" at 100 and "Last" at 3000 put "Doing" at 1000 between them, at index 1 while it is
    // not shown yet.
    PNPList *first = addList(u"First"_s, 100);
    PNPList *last = addList(u"Last"_s, 3000);
    m_columns->setLists({ first, last });
    QCOMPARE(m_columns->indexForListOrPlaceholder(m_list), 1);
    QSignalSpy inserted(m_columns.get(), &PNPBoardColumns::listViewInserted);
    // Inserting the column emits listViewInserted with its index as the second argument.
    m_columns->makeListVisible(m_list, true);
    QCOMPARE(m_columns->indexForList(m_list), 1);
    QCOMPARE(inserted.first().at(1).toInt(), 1);
    QCOMPARE(m_columns->listViews().at(1)->list(), m_list);
    QCOMPARE(m_columns->listViews().at(1)->state(), PNPListView::State::Normal);

    m_list->setName(u"Renamed elsewhere"_s);
    // The reload picks up a name changed on the list itself.
    m_columns->reloadVisibleList(m_list);
    QCOMPARE(m_columns->listViewForList(m_list)->name(), u"Renamed elsewhere"_s);

    m_columns->removeVisibleList(m_list);
    QCOMPARE(m_columns->listViewForList(m_list), nullptr);
    QCOMPARE(m_columns->listViews().size(), 2);
    // A list without a column is reported and otherwise ignored.
    m_columns->removeVisibleList(m_list);
    QCOMPARE(m_columns->listViews().size(), 2);
}

void TestScreensColumn::tilesComeAndGo()
{
    // A at 100 and C at 300 become rows when the count is read below.
    PNPCard *a = addCard(m_list, u"A"_s, 100, u"a"_s);
    PNPCard *c = addCard(m_list, u"C"_s, 300, u"c"_s);
    PNPListView *listView = column(m_list);
    QCOMPARE(m_columns->numberOfCardsInListView(listView), 2); // its rows read now
    // B at 200 arrives after the rows were read. It is not found (-1) and indexPathForCard throws
    // until makeCardVisible places it.
    PNPCard *b = addCard(m_list, u"B"_s, 200, u"b"_s);
    QCOMPARE(m_columns->indexPathForCardOrNilIfNotFound(b), -1);
    QVERIFY_THROWS_EXCEPTION(PNPInternalInconsistencyException, m_columns->indexPathForCard(b));
    m_columns->makeCardVisible(b);
    // Placed by position, between A and C.
    QCOMPARE(m_columns->indexPathForCard(b), 1);
    QCOMPARE(m_columns->indexPathForCard(c), 2);
    // A one-line tile is 41: a line of 20 plus 21.
    QCOMPARE(m_columns->heightForCardAtIndex(listView, 1), 41.0);

    QSignalSpy resized(m_columns.get(), &PNPBoardColumns::listViewNeedsResize);
    b->setName(QString(50, u'x'));
    m_columns->reloadVisibleCard(b);
    // Fifty x's wrap to three lines: 60 + 21 = 81. The resize carries cellAnimationMs as its
    // second argument.
    QCOMPARE(m_columns->heightForCardAtIndex(listView, 1), 81.0);
    QCOMPARE(resized.last().at(1).toInt(), PNPBoardColumns::cellAnimationMs);
    // The sum is 41 + 81 + 41 = 163.
    QCOMPARE(listView->cards()->totalHeight(), 41.0 + 81.0 + 41.0);

    m_columns->removeVisibleCard(b);
    QCOMPARE(m_columns->numberOfCardsInListView(listView), 2);
    QCOMPARE(m_columns->indexPathForCard(a), 0);
    // Removing from another list's column: the card must be there.
    PNPList *other = addList(u"Other"_s, 5);
    // Removing A as if it were in the column of "Other" throws, because A is not there.
    QVERIFY_THROWS_EXCEPTION(PNPInternalInconsistencyException, m_columns->removeVisibleCard(a, other));
}

void TestScreensColumn::rowsUnderTheModelTester()
{
    // Five cards at 100 to 500, with identifiers c0 to c4.
    for (int i = 0; i < 5; ++i)
        addCard(m_list, u"Card %1"_s.arg(i), 100 * (i + 1), u"c%1"_s.arg(i));
    PNPListView *listView = column(m_list);
    PNPListCardsModel *rows = listView->cards();
    // The tester checks the model's rows and signals on every change below, and QtTest reporting
    // fails the test on any breach.
    QAbstractItemModelTester tester(rows, QAbstractItemModelTester::FailureReportingMode::QtTest);
    PNPCardPlaceholderData placeholder;
    placeholder.fakePos = 250;
    placeholder.cellHeight = 57;
    // The placeholder at 250 goes in at row 2, between the cards at 200 and 300.
    rows->insertEntry(2, { nullptr, &placeholder });
    QCOMPARE(rows->data(rows->index(2), PNPListCardsModel::KindRole).value<PNPListCardsModel::Kind>(),
        PNPListCardsModel::Kind::Placeholder);
    QCOMPARE(rows->data(rows->index(2), PNPListCardsModel::HeightRole).toReal(), 57.0);
    // A placeholder row has no tile; a card row has one.
    QVERIFY(!rows->data(rows->index(2), PNPListCardsModel::TileRole).value<PNPListCardTableViewCell *>());
    QVERIFY(rows->data(rows->index(0), PNPListCardsModel::TileRole).value<QObject *>());
    // Adding a card, removing the placeholder, changing the width and rebuilding the lists each
    // run under the tester.
    listView->beginAddingCardButtonPressed();
    listView->setAddCardText(u"Another\n"_s);
    rows->removeEntryAt(2);
    listView->setWidth(320);
    // Setting the width resizes the existing tiles to 320.
    QCOMPARE(rows->tileForCard(rows->entries().first().card)->width(), 320.0);
    m_columns->setLists({ m_list });
}

// The column's own screen shows the labels of its cards once each, full size and by colour, above the
// column; without labels the column starts at the padding.
void TestScreensColumn::columnScreenShowsItsLabelsInFull()
{
    // The first card has red and green "Ready", the second green "Ready" again, so 2 chips are
    // expected with green first.
    const QVariantMap ready { { u"color"_s, u"green"_s }, { u"name"_s, u"Ready"_s } };
    const QVariantMap red { { u"color"_s, u"red"_s } };
    addCard(m_list, u"First"_s, 1, u"c1"_s)->setLabels({ red, ready });
    addCard(m_list, u"Second"_s, 2, u"c2"_s)->setLabels({ ready });
    const PNPListColumnViewController labelled(m_list, false);
    QList<PNPLabelView> chips;
    for (const QVariant &chip : labelled.labelViews())
        chips.append(chip.value<PNPLabelView>());
    QCOMPARE(chips.size(), 2);
    QCOMPARE(chips.at(0).color(), int(PNPLabelColorGreen));
    QCOMPARE(chips.at(0).text(), u"Ready"_s);
    QCOMPARE(chips.at(1).color(), int(PNPLabelColorRed));
    QVERIFY(!chips.at(0).renderCompact());
    // The labels frame sits at 22,22, as wide as the column and 22 high. The column then starts at
    // 22 + 22 + 22 = 66, against 22 without labels.
    QCOMPARE(labelled.labelsFrame(), QRectF(22, 22, labelled.listView()->width(), 22));
    QCOMPARE(labelled.listViewTop(), 66.0);

    const PNPListColumnViewController plain(addList(u"Empty"_s, 2000), false);
    QVERIFY(plain.labelViews().isEmpty());
    QCOMPARE(plain.listViewTop(), 22.0);
}

// A long column measures its rows only when asked for: the board sums the first ones up to the height it
// shows, and only those are measured.
void TestScreensColumn::rowsAreMeasuredWhenAskedFor()
{
    // Counts each sizeOfText call and returns the fixed measurer's sizes unchanged.
    struct CountingMeasurer : FixedTextMeasurer {
        mutable int calls = 0;
        QSizeF sizeOfText(
            const QString &text, const QFont &font, const QSizeF &maxSize, Wrapping wrapping) const override
        {
            ++calls;
            return FixedTextMeasurer::sizeOfText(text, font, maxSize, wrapping);
        }
    } counting;
    // Installed before the column is built, replacing the one from init().
    m_environment->screens()->context().textMeasurer = &counting;
    for (int i = 0; i < 200; ++i)
        addCard(m_list, u"Card"_s, i + 1, u"c%1"_s.arg(i));
    const PNPListCardsModel *rows = column(m_list)->cards();
    // Reset after building, so only the height queries below are counted.
    counting.calls = 0;
    // A one-line name gives a row of 20 + 21.
    QCOMPARE(rows->heightOfRowsUpTo(100), 3 * 41.0);
    QCOMPARE(counting.calls, 3);
    // Row 1 was measured already, so no new call is made.
    QCOMPARE(rows->heightAt(1), 41.0);
    QCOMPARE(counting.calls, 3);
    // The total measures the other 197 rows, bringing the calls to 200.
    QCOMPARE(rows->totalHeight(), 200 * 41.0);
    QCOMPARE(counting.calls, 200);
}

QTEST_MAIN(TestScreensColumn)
#include "tst_screens_column.moc"
