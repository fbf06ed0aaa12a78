// The phone card screen against a private local service: a demo card opened from its board, its name and
// description edited (the description through its own screen, left while editing), a comment written while
// the service is stopped waiting as "queued" and, once the service is back, delivered once and moved into
// the activity; and a card deleted from the menu.
#include "PNPAlertQueue.h"
#include "PNPBoard.h"
#include "PNPCard.h"
#include "PNPCardActivityRowsModel.h"
#include "PNPCardActivityViewController.h"
#include "PNPCardDescriptionViewController.h"
#include "PNPCardPhoneViewController.h"
#include "PNPCardViewControllerDelegate.h"
#include "PNPManagedObjectContext.h"
#include "PNPManualClock.h"
#include "PNPNavigationController.h"
#include "PNPSyncManager.h"
#include "PNPWindowPresenter.h"
#include "PNPinloom.h"
#include "PinoraServerProcess.h"
#include "RecordingCardDelegate.h"
#include "ScreenTestEnvironment.h"
#include "ServerTestClient.h"
#include "ServerTestData.h"
#include "ServiceSession.h"

#include <QJsonArray>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using Kind = PNPCardActivityRowsModel::RowKind;

namespace {
constexpr int timeoutMs = 30000;

} // namespace

class TestScreensCardEndToEnd : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void editTheCardAndCommentWhileTheServiceIsStopped();
    void deleteACard();

private:
    // A card of the demo board "Product Roadmap", loaded with its board; nullptr when that failed.
    PNPCard *loadDemoCard();
    // Shows the card screen as the window's root screen and waits for its first activity page.
    PNPCardPhoneViewController *open(PNPCard *card);
    QJsonObject serviceCard(const QString &cardId) const;
    int serviceComments(const QString &cardId, const QString &text) const;

    std::unique_ptr<PinoraServerProcess> m_server;
    std::unique_ptr<ServerTestClient> m_api;
    PNPManualClock m_clock;
    std::unique_ptr<ScreenTestEnvironment> m_environment;
    PNPMember *m_member = nullptr;
    RecordingCardDelegate m_delegate;
};

void TestScreensCardEndToEnd::init()
{
    m_server = std::make_unique<PinoraServerProcess>();
    QVERIFY2(m_server->isRunning(), qPrintable(m_server->errorString()));
    const QString token = m_server->logInDemo(u"alice"_s);
    m_api = std::make_unique<ServerTestClient>(*m_server, token);
    ScreenTestEnvironment::Options options;
    options.siteUrl = m_server->baseUrl().toString();
    options.liveClock = &m_clock;
    m_environment = std::make_unique<ScreenTestEnvironment>(options);
    m_environment->network().set(true, true);
    m_member = ServiceSession::signIn(*m_environment, token);
    QVERIFY(m_member);
    m_delegate.calls.clear();
}

void TestScreensCardEndToEnd::cleanup()
{
    m_environment.reset();
    m_api.reset();
    m_server.reset();
}

PNPCard *TestScreensCardEndToEnd::loadDemoCard()
{
    PNPBoard *board
        = ServiceSession::loadBoard(*m_environment, ServerTestData::boardId(*m_api, u"Product Roadmap"_s));
    if (!board)
        return nullptr;
    for (PNPCard *card : board->cards())
        if (!card->isArchived() && card->list())
            return card;
    return nullptr;
}

PNPCardPhoneViewController *TestScreensCardEndToEnd::open(PNPCard *card)
{
    auto *screen = new PNPCardPhoneViewController(card, m_member);
    screen->setDelegate(&m_delegate);
    m_environment->presenter()->setRootNavigationController(new PNPNavigationController(screen));
    if (!QTest::qWaitFor([&] { return screen->activity()->hasLoadedFirstPageOfSubmodels(); }, timeoutMs))
        qWarning("the card's activity did not load");
    return screen;
}

QJsonObject TestScreensCardEndToEnd::serviceCard(const QString &cardId) const
{
    return m_api->get(u"/cards/%1"_s.arg(cardId)).object();
}

int TestScreensCardEndToEnd::serviceComments(const QString &cardId, const QString &text) const
{
    int count = 0;
    const QJsonArray actions
        = m_api->get(u"/cards/%1/actions?filter=commentCard&limit=1000"_s.arg(cardId)).array();
    for (const QJsonValue &action : actions)
        count += action.toObject().value(u"data"_s).toObject().value(u"text"_s).toString() == text ? 1 : 0;
    return count;
}

void TestScreensCardEndToEnd::editTheCardAndCommentWhileTheServiceIsStopped()
{
    PNPCard *card = loadDemoCard();
    QVERIFY(card);
    const QString cardId = card->identifier();
    QPointer<PNPCardPhoneViewController> screen = open(card);
    QVERIFY(screen->isEditable());

    // The name, through the name field.
    screen->beginEditingName();
    screen->nameTextChanged(u"Renamed on the phone\n"_s);
    QCOMPARE(card->name(), u"Renamed on the phone"_s);
    QTRY_COMPARE_WITH_TIMEOUT(
        serviceCard(cardId).value(u"name"_s).toString(), u"Renamed on the phone"_s, timeoutMs);

    // The description, through its screen, left while the editor shows.
    screen->descriptionRowTapped();
    auto *description = qobject_cast<PNPCardDescriptionViewController *>(
        screen->navigationController()->topViewController());
    QVERIFY(description);
    QVERIFY(description->isVisible());
    // An empty description opens in the editor; another shows its page until "Edit".
    QCOMPARE(description->isEditingDescription(), card->desc().trimmed().isEmpty());
    if (!description->isEditingDescription())
        description->rightButtonTapped();
    QVERIFY(description->isEditingDescription());
    description->editorTextEdited(u"Written on the **phone**"_s);
    description->backButtonTapped();
    QTRY_VERIFY(screen->isVisible());
    QCOMPARE(card->desc(), u"Written on the **phone**"_s);
    QTRY_COMPARE_WITH_TIMEOUT(
        serviceCard(cardId).value(u"desc"_s).toString(), u"Written on the **phone**"_s, timeoutMs);

    // A comment while the service is stopped waits as "queued".
    m_server->stop();
    const QString comment = u"Written while the service was stopped"_s;
    screen->beginWritingComment();
    screen->activity()->commentEdited(comment, int(comment.size()), int(comment.size()));
    screen->rightButtonTapped();
    auto *sync = static_cast<PNPSyncManager *>(m_environment->pinloom()->syncManager());
    QTRY_VERIFY_WITH_TIMEOUT(sync->lastServerErrorDate().isValid(), timeoutMs);
    PNPCardActivityRowsModel *rows = screen->activity()->activityRows();
    QCOMPARE(rows->kindAt(1), Kind::LocalComment);
    QCOMPARE(rows->index(1).data(PNPCardActivityRowsModel::CommentRole).toString(), comment);
    QCOMPARE(rows->index(1).data(PNPCardActivityRowsModel::StatusTextRole).toString(), u"queued"_s);
    const int rowsBefore = rows->rowCount();

    // Back: delivered once, and its row is the newest action.
    QVERIFY(m_server->restart());
    m_clock.advance(PNPSyncManager::serverErrorPause + 1);
    QTRY_VERIFY_WITH_TIMEOUT(screen->activity()->cachedSortedLocalComments().isEmpty(), timeoutMs);
    QCOMPARE(rows->rowCount(), rowsBefore);
    QCOMPARE(rows->kindAt(1), Kind::Action);
    QCOMPARE(rows->index(1).data(PNPCardActivityRowsModel::CommentRole).toString(), comment);
    QCOMPARE(rows->index(1).data(PNPCardActivityRowsModel::StatusTextRole).toString(), QString());
    QVERIFY(card->localComments().isEmpty());
    QCOMPARE(serviceComments(cardId, comment), 1);
}

void TestScreensCardEndToEnd::deleteACard()
{
    PNPCard *card = loadDemoCard();
    QVERIFY(card);
    const QString cardId = card->identifier();
    QPointer<PNPCardPhoneViewController> screen = open(card);

    screen->openMenu();
    QCOMPARE(m_environment->alerts()->actionSheetButtons().first(), u"Delete Card"_s);
    m_environment->alerts()->answerActionSheet(0);
    m_environment->alerts()->answerAlert(1);
    QTRY_VERIFY_WITH_TIMEOUT(card->isDeleted(), timeoutMs);
    QCOMPARE(m_delegate.calls, QStringList { u"delete"_s });
    QVERIFY(!PNPManagedObjectContext::current()->objectWithIdentifier<PNPCard>(cardId));
    QVERIFY(!PNPManagedObjectContext::current()->hasChanges());
    QCOMPARE(m_api->get(u"/cards/%1"_s.arg(cardId)).status, 404);
    QVERIFY(m_environment->alerts()->alerts().size() <= 1); // the confirmation only: no "Card Deleted"
}

QTEST_MAIN(TestScreensCardEndToEnd)
#include "tst_screens_card_e2e.moc"
