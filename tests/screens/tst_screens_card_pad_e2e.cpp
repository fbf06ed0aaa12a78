// The tablet card screen against a private local service: a demo card opened from its board's tablet
// screen, its description edited in place, the tabs switched, the card archived from the menu and
// unarchived from the toolbar, and the sheet closed by a tap outside it.
#include "PNPAlertQueue.h"
#include "PNPAttachmentsPadViewController.h"
#include "PNPBoard.h"
#include "PNPBoardColumns.h"
#include "PNPBoardPadViewController.h"
#include "PNPCard.h"
#include "PNPCardActivityViewController.h"
#include "PNPCardPadViewController.h"
#include "PNPChecklistsPadViewController.h"
#include "PNPList.h"
#include "PNPManagedObjectContext.h"
#include "PNPManualClock.h"
#include "PNPNavigationController.h"
#include "PNPWindowPresenter.h"
#include "PinoraServerProcess.h"
#include "ScreenTestEnvironment.h"
#include "ServerTestClient.h"
#include "ServerTestData.h"
#include "ServiceSession.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {
constexpr int timeoutMs = 30000;
} // namespace

class TestScreensCardPadEndToEnd : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void editSwitchTabsArchiveAndUnarchive();
    void slideToDeleteClosesTheSheet();

private:
    // The demo board on the tablet's board screen, loaded; and the card screen of one of its open cards.
    PNPBoardPadViewController *openBoard();
    PNPCardPadViewController *openCard(PNPBoardPadViewController *boardScreen, PNPCard *card);
    PNPCard *openCardOf(PNPBoard *board) const;

    QJsonObject serviceCard(const QString &cardId) const
    {
        return m_api->get(u"/cards/%1"_s.arg(cardId)).object();
    }

    std::unique_ptr<PinoraServerProcess> m_server;
    std::unique_ptr<ServerTestClient> m_api;
    PNPManualClock m_clock;
    std::unique_ptr<ScreenTestEnvironment> m_environment;
    PNPMember *m_member = nullptr;
};

void TestScreensCardPadEndToEnd::init()
{
    m_server = std::make_unique<PinoraServerProcess>();
    QVERIFY2(m_server->isRunning(), qPrintable(m_server->errorString()));
    const QString token = m_server->logInDemo(u"alice"_s);
    m_api = std::make_unique<ServerTestClient>(*m_server, token);
    ScreenTestEnvironment::Options options;
    options.idiom = PNPDeviceProfile::Idiom::Tablet;
    options.siteUrl = m_server->baseUrl().toString();
    options.liveClock = &m_clock;
    m_environment = std::make_unique<ScreenTestEnvironment>(options);
    m_environment->network().set(true, true);
    m_member = ServiceSession::signIn(*m_environment, token);
    QVERIFY(m_member);
}

void TestScreensCardPadEndToEnd::cleanup()
{
    m_environment.reset();
    m_api.reset();
    m_server.reset();
}

PNPBoardPadViewController *TestScreensCardPadEndToEnd::openBoard()
{
    PNPBoard *board
        = ServiceSession::loadBoard(*m_environment, ServerTestData::boardId(*m_api, u"Product Roadmap"_s));
    if (!board)
        return nullptr;
    auto *boardScreen = new PNPBoardPadViewController(board, m_member);
    m_environment->presenter()->setRootNavigationController(new PNPNavigationController(boardScreen));
    if (!QTest::qWaitFor([&] { return !boardScreen->isReloading(); }, timeoutMs))
        return nullptr;
    return boardScreen;
}

PNPCard *TestScreensCardPadEndToEnd::openCardOf(PNPBoard *board) const
{
    for (PNPCard *candidate : board->cards())
        if (!candidate->isArchived() && candidate->list())
            return candidate;
    return nullptr;
}

// Opened from the board, as the tablet's own card screen in a sheet, once its activity loaded.
PNPCardPadViewController *TestScreensCardPadEndToEnd::openCard(
    PNPBoardPadViewController *boardScreen, PNPCard *card)
{
    boardScreen->displayCard(card, true);
    auto *screen = dynamic_cast<PNPCardPadViewController *>(boardScreen->currentCardController());
    if (screen
        && !QTest::qWaitFor(
            [&] { return screen->activityViewController()->hasLoadedFirstPageOfSubmodels(); }, timeoutMs))
        qWarning("the card's activity did not load");
    return screen;
}

void TestScreensCardPadEndToEnd::editSwitchTabsArchiveAndUnarchive()
{
    PNPBoardPadViewController *boardScreen = openBoard();
    QVERIFY(boardScreen);
    PNPCard *card = openCardOf(boardScreen->board());
    QVERIFY(card);
    const QString cardId = card->identifier();
    PNPCardPadViewController *screen = openCard(boardScreen, card);
    QVERIFY(screen);
    QVERIFY(screen->isVisible());
    QVERIFY(screen->isEditable());

    // The description, edited in place and saved.
    screen->didTapInside(PNPCardPadViewController::TapTarget::DescriptionPage);
    QVERIFY(screen->isEditingDescription());
    screen->saveDescription(u"Written on the tablet"_s);
    QVERIFY(!screen->isEditingDescription());
    QTRY_COMPARE_WITH_TIMEOUT(
        serviceCard(cardId).value(u"desc"_s).toString(), u"Written on the tablet"_s, timeoutMs);

    // The tabs, each content made once and shown in turn.
    screen->selectTab(1);
    QVERIFY(screen->checklistsViewController()->isVisible());
    screen->selectTab(2);
    QVERIFY(screen->attachmentsViewController()->isVisible());
    QVERIFY(!screen->checklistsViewController()->isVisible());
    screen->selectTab(0);
    QVERIFY(screen->activityViewController()->isVisible());

    // Archived from the menu: the tile leaves the board; unarchived from the toolbar: it comes back.
    screen->headerButtonTapped(int(PNPCardPadViewController::HeaderButton::Menu));
    auto *menu = qobject_cast<PNPCardMenuPadViewController *>(
        screen->currentPopoverController()->topViewController());
    QVERIFY(menu);
    menu->didTapArchiveButton();
    QVERIFY(!screen->currentPopoverController());
    QVERIFY(boardScreen->columns()->indexPathForCardOrNilIfNotFound(card) < 0);
    QTRY_VERIFY_WITH_TIMEOUT(serviceCard(cardId).value(u"closed"_s).toBool(), timeoutMs);
    QCOMPARE(screen->headerButtons(), QList { PNPCardPadViewController::HeaderButton::Unarchive });

    screen->headerButtonTapped(int(PNPCardPadViewController::HeaderButton::Unarchive));
    QVERIFY(boardScreen->columns()->indexPathForCardOrNilIfNotFound(card) >= 0);
    QTRY_VERIFY_WITH_TIMEOUT(!serviceCard(cardId).value(u"closed"_s).toBool(), timeoutMs);
    QVERIFY(screen->headerButtons().contains(PNPCardPadViewController::HeaderButton::Menu));

    // A tap outside the sheet closes it.
    screen->didTapOutside();
    QTRY_VERIFY(!boardScreen->currentCardController());
}

void TestScreensCardPadEndToEnd::slideToDeleteClosesTheSheet()
{
    PNPBoardPadViewController *boardScreen = openBoard();
    QVERIFY(boardScreen);
    PNPCard *card = openCardOf(boardScreen->board());
    QVERIFY(card);
    const QString cardId = card->identifier();
    QPointer<PNPCardPadViewController> screen = openCard(boardScreen, card);
    QVERIFY(screen);
    screen->headerButtonTapped(int(PNPCardPadViewController::HeaderButton::Menu));
    auto *menu = qobject_cast<PNPCardMenuPadViewController *>(
        screen->currentPopoverController()->topViewController());
    QVERIFY(menu);

    // No confirmation: the sheet closes, the card leaves the board and the store, then the service.
    menu->didSlideToDelete();
    QVERIFY(!boardScreen->currentCardController());
    QVERIFY(!PNPManagedObjectContext::current()->objectWithIdentifier<PNPCard>(cardId));
    QVERIFY(!m_environment->alerts()->isAlertShowing());
    QTRY_COMPARE_WITH_TIMEOUT(m_api->get(u"/cards/%1"_s.arg(cardId)).status, 404, timeoutMs);
    QTRY_VERIFY(!screen);
}

QTEST_MAIN(TestScreensCardPadEndToEnd)
#include "tst_screens_card_pad_e2e.moc"
