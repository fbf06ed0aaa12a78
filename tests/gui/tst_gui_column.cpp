// What the window draws for a list column on both layouts: every tile's name fits the height the tile
// geometry measured for it, each tile is as high as its row, a tap opens a known card or tells that an
// unsynced one cannot be opened, a cover fills its place, and cards are typed into the add-card editor. A
// column of 1,000 cards, one with a cover whose picture is missing, scrolls to its end.
#include "GuiWindow.h"
#include "PNPAlertQueue.h"
#include "PNPAttachment.h"
#include "PNPAttachmentPreview.h"
#include "PNPBoardColumns.h"
#include "PNPCard.h"
#include "PNPCardTileItem.h"
#include "PNPLabelView.h"
#include "PNPList.h"
#include "PNPListCardTableViewCell.h"
#include "PNPListColumnViewController.h"
#include "PNPListView.h"
#include "PNPLocalCard.h"
#include "PNPManagedObjectContext.h"
#include "PNPReasonableNavigationController.h"
#include "PNPWindowPresenter.h"
#include "PinloomShell.h"
#include "ScreenTestEnvironment.h"

#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

using namespace Qt::Literals::StringLiterals;

// Each test builds its own environment and store. The static helpers search the window's item tree
// for card tiles.
class TestGuiColumn : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void column_data();
    void column();
    void thousandCards();
    void addedCardScrollsIntoView();

private:
    // Walks the tree depth-first, parents before children, so the tiles come back in the order
    // they appear in the tree. column() compares that order with the model's rows.
    static QList<PNPCardTileItem *> tiles(QQuickItem *root);
    static QStringList truncatedNames(QQuickItem *root);
    static void tap(QQuickWindow *window, QQuickItem *item);
};

void TestGuiColumn::initTestCase()
{
    PinloomShell::applyLook();
}

QList<PNPCardTileItem *> TestGuiColumn::tiles(QQuickItem *root)
{
    QList<PNPCardTileItem *> found;
    for (QQuickItem *child : root->childItems()) {
        auto *tile = qobject_cast<PNPCardTileItem *>(child);
        // Hidden items and items with no tile bound are left out, but their children are still
        // searched.
        if (tile && tile->tile() && tile->isVisible())
            found.append(tile);
        // Recurses into every child, including tiles themselves.
        found.append(tiles(child));
    }
    return found;
}

// An empty result means every visible tile's name fits.
QStringList TestGuiColumn::truncatedNames(QQuickItem *root)
{
    QStringList names;
    for (PNPCardTileItem *tile : tiles(root))
        if (tile->isNameTruncated())
            names.append(tile->tile()->name());
    return names;
}

void TestGuiColumn::tap(QQuickWindow *window, QQuickItem *item)
{
    // The item's centre in scene coordinates, rounded to whole pixels by toPoint for the click.
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(window, Qt::LeftButton, {}, centre.toPoint());
}

void TestGuiColumn::column_data()
{
    QTest::addColumn<bool>("tablet");
    QTest::newRow("phone") << false;
    QTest::newRow("tablet") << true;
}

void TestGuiColumn::column()
{
    QFETCH(bool, tablet);
    ScreenTestEnvironment::Options options;
    options.idiom = tablet ? PNPDeviceProfile::Idiom::Tablet : PNPDeviceProfile::Idiom::Phone;
    ScreenTestEnvironment environment(options);
    PNPManagedObjectContext *store = PNPManagedObjectContext::current();
    auto *list = store->insert<PNPList>();
    list->setIdentifier(u"list"_s);
    list->setName(u"Doing"_s);
    // A short name, one that wraps, markup that must show as typed, and 120 characters without a
    // space.
    const QStringList names { u"Short"_s,
        u"A long name that wraps over several lines of the tile, with words of every length in it"_s,
        u"<b>Markup</b> shows as typed"_s, QString(120, u'w') };
    for (const QString &name : names) {
        auto *card = store->insert<PNPCard>();
        // Identifiers and positions follow the number of cards already in the list: card-0 to
        // card-3 at positions 1 to 4.
        card->setIdentifier(u"card-"_s + QString::number(list->cards().size()));
        card->setName(name);
        card->setPos(list->cards().size() + 1);
        card->setBadgesComments(2);
        card->setList(list);
    }
    // A cover twice as wide as the tile fills its place, cropped.
    QTemporaryDir pictures;
    const QString picture = pictures.filePath(u"cover.png"_s);
    QImage(600, 300, QImage::Format_RGB32).save(picture);
    auto *preview = store->insert<PNPAttachmentPreview>();
    preview->setUrl(QUrl::fromLocalFile(picture).toString());
    preview->setWidth(600);
    auto *cover = store->insert<PNPAttachment>();
    cover->setIdentifier(u"cover"_s);
    preview->setAttachment(cover);
    // Only the first open card gets the cover and the green label that the checks below use.
    list->openCards().first()->setCoverAttachment(cover);
    list->openCards().first()->setLabels({ QVariantMap { { u"color"_s, u"green"_s } } });
    // A card not yet on the service, at position 100, past the other cards' positions 1 to 4.
    auto *local = store->insert<PNPLocalCard>();
    local->setName(u"Not on the service yet"_s);
    local->setPos(100);
    local->setList(list);
    auto *screen = new PNPListColumnViewController(list, false);
    environment.presenter()->setRootNavigationController(new PNPReasonableNavigationController(screen));
    GuiWindow gui(environment.screens());
    QQuickWindow *window = gui.window();
    QVERIFY(window);
    // Four named cards plus the local card make five tiles.
    QTRY_COMPARE(tiles(window->contentItem()).size(), names.size() + 1);
    QCOMPARE(gui.truncatedTexts(), QStringList());
    QCOMPARE(truncatedNames(window->contentItem()), QStringList());
    PNPListCardsModel *rows = screen->listView()->cards();
    const QList<PNPCardTileItem *> shown = tiles(window->contentItem());
    // Row by row, each tile's height must equal the height the model measured for that row.
    for (int row = 0; row < shown.size(); ++row)
        QCOMPARE(shown.at(row)->height(), rows->heightAt(row));

    PNPCardTileItem *covered = shown.first();
    QTRY_VERIFY(covered->coverPictureShown());
    QCOMPARE(covered->coverContentMode(), PNPSmartContentImageView::ContentMode::AspectFill);
    // The tile is drawn in the theme's colours: its green label chip is the theme's green.
    const PNPCardTileItem *labelled = covered;
    // The chip's centre is found by adding the card frame's origin, the labels frame's origin and
    // the chip's own centre, then mapping the result to the scene.
    const PNPLabelView chip = labelled->tile()->labelViews().first().value<PNPLabelView>();
    const QPointF chipCentre = labelled->mapToScene(labelled->tile()->cardFrame().topLeft()
        + labelled->tile()->labelsFrame().topLeft()
        + QRectF(chip.x(), chip.y(), chip.width(), chip.height()).center());
    QCOMPARE(gui.grab().pixelColor(chipCentre.toPoint()), QColor(u"#61bd4f"_s));

    // Counts cardSelected signals, so the tap on a known card is seen as opening it.
    QSignalSpy opened(screen->columns(), &PNPBoardColumns::cardSelected);
    tap(window, shown.first());
    QTRY_COMPARE(opened.size(), 1);
    // Scrolling to the bottom brings the local card into view. The wait below needs that tile's
    // top at or below the top of cardRows.
    screen->listView()->scrollToBottom();
    const auto unsynced = [window]() -> PNPCardTileItem * {
        for (PNPCardTileItem *tile : tiles(window->contentItem()))
            if (!tile->tile()->isSaved())
                return tile;
        return nullptr;
    };
    QTRY_VERIFY(unsynced() && unsynced()->mapToItem(gui.visibleItem(u"cardRows"_s), QPointF()).y() >= 0);
    tap(window, unsynced());
    QTRY_VERIFY(gui.visibleItem(u"alertMessage"_s));
    // Answering with button 0 closes the alert before the add-card steps begin.
    environment.alerts()->answerAlert(0);

    tap(window, gui.visibleItem(u"beginAddingCardsButton"_s));
    QTRY_VERIFY(gui.visibleItem(u"addCardEditor"_s) && gui.visibleItem(u"addCardEditor"_s)->hasActiveFocus());
    // The literal's ten characters are typed one key at a time.
    for (const char key : QByteArrayLiteral("Typed here"))
        QTest::keyClick(window, key);
    QTest::keyClick(window, Qt::Key_Return);
    // Four cards, the local card and the typed one make six rows.
    QTRY_COMPARE(rows->rowCount(), names.size() + 2);
    QCOMPARE(rows->entries().last().card->name(), u"Typed here"_s);
    // After Return the editor keeps focus and is emptied, ready for the next card.
    QVERIFY(gui.visibleItem(u"addCardEditor"_s)->hasActiveFocus());
    QCOMPARE(gui.visibleItem(u"addCardEditor"_s)->property("text").toString(), QString());
}

void TestGuiColumn::thousandCards()
{
    ScreenTestEnvironment environment;
    PNPManagedObjectContext *store = PNPManagedObjectContext::current();
    auto *list = store->insert<PNPList>();
    list->setIdentifier(u"list"_s);
    list->setName(u"Long list"_s);
    for (int i = 0; i < 1000; ++i) {
        auto *card = store->insert<PNPCard>();
        card->setIdentifier(u"card-%1"_s.arg(i));
        card->setName(u"Card %1"_s.arg(i));
        // Positions 0 to 999 put the cards in the order they are created.
        card->setPos(i);
        card->setList(list);
    }
    // A preview whose file does not exist, used as the last card's cover so that its picture
    // cannot load.
    auto *missing = store->insert<PNPAttachmentPreview>();
    missing->setUrl(QUrl::fromLocalFile(u"/nonexistent/cover.png"_s).toString());
    missing->setWidth(600);
    auto *cover = store->insert<PNPAttachment>();
    cover->setIdentifier(u"cover"_s);
    missing->setAttachment(cover);
    list->openCards().last()->setCoverAttachment(cover);
    auto *screen = new PNPListColumnViewController(list, false);
    environment.presenter()->setRootNavigationController(new PNPReasonableNavigationController(screen));
    GuiWindow gui(environment.screens());
    // Waits for the first tiles before scrolling.
    QTRY_VERIFY(!tiles(gui.window()->contentItem()).isEmpty());
    screen->listView()->scrollToBottom();
    // The last row shows whole at the bottom.
    QQuickItem *rows = gui.visibleItem(u"cardRows"_s);
    // Asks the list view for the delegate at index 999. This is null while that row is not
    // created, so the QTRY below asks again each time.
    const auto lastRow = [rows] {
        QQuickItem *row = nullptr;
        QMetaObject::invokeMethod(rows, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, row), Q_ARG(int, 999));
        return row;
    };
    QTRY_VERIFY(lastRow() && lastRow()->isVisible());
    // The row's rectangle in the list view's own coordinates.
    const QRectF shown
        = lastRow()->mapRectToItem(rows, QRectF(0, 0, lastRow()->width(), lastRow()->height()));
    QCOMPARE(shown.height(), screen->listView()->cards()->heightAt(999));
    QVERIFY(shown.top() >= 0);
    // Rounded so that fractional layout positions still compare equal: the row's bottom meets the
    // view's bottom.
    QCOMPARE(qRound(shown.bottom()), qRound(rows->height()));
    QCOMPARE(truncatedNames(gui.window()->contentItem()), QStringList());
}

// A card added at the end of a column taller than its view glides into view: the rows move down in several
// steps, never back, and end with the new row whole at the bottom.
void TestGuiColumn::addedCardScrollsIntoView()
{
    ScreenTestEnvironment environment;
    PNPManagedObjectContext *store = PNPManagedObjectContext::current();
    auto *list = store->insert<PNPList>();
    list->setIdentifier(u"list"_s);
    list->setName(u"Long list"_s);
    for (int i = 0; i < 30; ++i) {
        auto *card = store->insert<PNPCard>();
        card->setIdentifier(u"card-%1"_s.arg(i));
        card->setName(u"Card %1"_s.arg(i));
        card->setPos(i + 1);
        card->setList(list);
    }
    auto *screen = new PNPListColumnViewController(list, false);
    environment.presenter()->setRootNavigationController(new PNPReasonableNavigationController(screen));
    GuiWindow gui(environment.screens());
    QQuickWindow *window = gui.window();
    QTRY_VERIFY(!tiles(window->contentItem()).isEmpty());
    tap(window, gui.visibleItem(u"beginAddingCardsButton"_s));
    QTRY_VERIFY(gui.visibleItem(u"addCardEditor"_s) && gui.visibleItem(u"addCardEditor"_s)->hasActiveFocus());
    QQuickItem *rows = gui.visibleItem(u"cardRows"_s);
    // Opening the editor scrolls the rows. The short wait lets that scroll finish, so that only
    // the added card's scroll is recorded.
    QTRY_VERIFY(rows->property("contentY").toReal() > 0);
    QTest::qWait(100);

    // Starts with the resting offset, so that the first recorded frame counts as a step.
    QList<qreal> offsets { rows->property("contentY").toReal() };
    // The offset of each frame.
    const QMetaObject::Connection recording = connect(window, &QQuickWindow::afterAnimating, rows,
        [rows, &offsets] { offsets.append(rows->property("contentY").toReal()); });
    // Typing "N" and Return adds the card.
    QTest::keyClick(window, 'N');
    QTest::keyClick(window, Qt::Key_Return);
    PNPListCardsModel *cards = screen->listView()->cards();
    QTRY_COMPARE(cards->rowCount(), 31);
    const int last = cards->rowCount() - 1;
    const auto lastRow = [rows, last] {
        QQuickItem *row = nullptr;
        QMetaObject::invokeMethod(rows, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, row), Q_ARG(int, last));
        return row;
    };
    QTRY_VERIFY(lastRow()
        && qRound(
               lastRow()->mapRectToItem(rows, QRectF(0, 0, lastRow()->width(), lastRow()->height())).bottom())
            == qRound(rows->height()));
    // Waits a little longer so that trailing frames are recorded before the recording stops.
    QTest::qWait(100);
    disconnect(recording);

    // std::unique drops repeated neighbours, for frames where the offset did not change. For
    // example, 100, 100, 130, 160, 160, 200 becomes 100, 130, 160, 200, which is three steps.
    offsets.erase(std::unique(offsets.begin(), offsets.end()), offsets.end());
    // More than three distinct offsets means at least three steps.
    QVERIFY2(offsets.size() > 3, qPrintable(u"scrolled in %1 steps"_s.arg(offsets.size() - 1)));
    // Sorted ascending means the rows never moved back up.
    QVERIFY(std::is_sorted(offsets.cbegin(), offsets.cend()));
    QCOMPARE(offsets.last(), rows->property("contentY").toReal());
}

QTEST_MAIN(TestGuiColumn)
#include "tst_gui_column.moc"
