// The attachments screen against a private local service: a real picture chosen in the library is
// uploaded with its progress reported, becomes the card's cover and shows on the card's tile, and a second
// client sees both; uploads the service refuses (too large, not the picture they claim to be), one whose
// connection drops on every try and one cut off by closing the card leave no attachment behind, on the
// device or on the service; one whose connection drops once is sent again and stored once.
#include "PNPAlertQueue.h"
#include "PNPAttachment.h"
#include "PNPAttachmentThumbnailsModel.h"
#include "PNPAttachmentsPhoneViewController.h"
#include "PNPBoard.h"
#include "PNPCard.h"
#include "PNPCardDetailsBlock.h"
#include "PNPCardPhoneViewController.h"
#include "PNPCardTileLayout.h"
#include "PNPListCardTableViewCell.h"
#include "PNPManagedObjectContext.h"
#include "PNPManualClock.h"
#include "PNPMediaPicker.h"
#include "PNPNavigationController.h"
#include "PNPStandardScreenContext.h"
#include "PNPWindowPresenter.h"
#include "PNPinloom.h"
#include "PinoraServerProcess.h"
#include "RecordingCardDelegate.h"
#include "ScreenTestEnvironment.h"
#include "ServerTestClient.h"
#include "ServerTestData.h"
#include "ServiceSession.h"

#include <QImage>
#include <QJsonArray>
#include <QPainter>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {
constexpr int timeoutMs = 30000;
constexpr qint64 uploadLimit = 4 * 1024 * 1024;

// A photograph-like picture (a gradient with noise) that JPEG cannot shrink to nothing.
QString writePicture(const QString &directory, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb((x * 255) / width, (y * 255) / height, (x * 7919 + y * 104729) % 256));
    const QString path = directory + u"/picture.png"_s;
    return image.save(path) ? path : QString();
}

QStringList localAttachments()
{
    QStringList identifiers;
    for (const PNPAttachment *attachment : PNPManagedObjectContext::current()->fetch<PNPAttachment>())
        if (attachment->identifier().isEmpty())
            identifiers.append(attachment->name());
    return identifiers;
}
} // namespace

class TestScreensAttachmentsEndToEnd : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void uploadAPictureAndMakeItTheCover();
    void faultyUploadsEndCleanly_data();
    void faultyUploadsEndCleanly();
    void closingTheCardCancelsTheUpload();

private:
    PNPCard *loadDemoCard();
    // The card screen as the window's root, and its attachments row tapped.
    PNPAttachmentsPhoneViewController *openAttachments(PNPCard *card);
    QJsonArray serviceAttachments(const QString &cardId) const;

    std::unique_ptr<PinoraServerProcess> m_server;
    std::unique_ptr<ServerTestClient> m_api;
    PNPManualClock m_clock;
    std::unique_ptr<ScreenTestEnvironment> m_environment;
    PNPMember *m_member = nullptr;
    RecordingCardDelegate m_delegate;
    QTemporaryDir m_files;
};

void TestScreensAttachmentsEndToEnd::init()
{
    PinoraServerProcess::Options serverOptions;
    serverOptions.maxUploadBytes = uploadLimit;
    m_server = std::make_unique<PinoraServerProcess>(serverOptions);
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
}

void TestScreensAttachmentsEndToEnd::cleanup()
{
    m_environment.reset();
    m_api.reset();
    m_server.reset();
}

PNPCard *TestScreensAttachmentsEndToEnd::loadDemoCard()
{
    PNPBoard *board
        = ServiceSession::loadBoard(*m_environment, ServerTestData::boardId(*m_api, u"Product Roadmap"_s));
    if (!board)
        return nullptr;
    for (PNPCard *card : board->cards())
        if (!card->isArchived() && card->list() && card->attachments().isEmpty())
            return card;
    return nullptr;
}

PNPAttachmentsPhoneViewController *TestScreensAttachmentsEndToEnd::openAttachments(PNPCard *card)
{
    auto *screen = new PNPCardPhoneViewController(card, m_member);
    screen->setDelegate(&m_delegate);
    m_environment->presenter()->setRootNavigationController(new PNPNavigationController(screen));
    screen->detailsBlock()->selectRow(int(screen->detailsBlock()->keys().indexOf(u"attachments"_s)));
    return qobject_cast<PNPAttachmentsPhoneViewController *>(
        screen->navigationController()->topViewController());
}

QJsonArray TestScreensAttachmentsEndToEnd::serviceAttachments(const QString &cardId) const
{
    return m_api->get(u"/cards/%1?attachments=true"_s.arg(cardId)).object().value(u"attachments"_s).toArray();
}

void TestScreensAttachmentsEndToEnd::uploadAPictureAndMakeItTheCover()
{
    PNPCard *card = loadDemoCard();
    QVERIFY(card);
    const QString cardId = card->identifier();
    QPointer<PNPAttachmentsPhoneViewController> screen = openAttachments(card);
    QVERIFY(screen);
    QVERIFY(screen->isNoAttachmentsShown());
    QList<qreal> progress;
    connect(screen, &PNPAttachmentsViewController::uploadChanged, this, [&] {
        if (screen->isOverlayShown() && (progress.isEmpty() || progress.last() != screen->progress()))
            progress.append(screen->progress());
    });

    auto *picker = qobject_cast<PNPDesktopMediaPicker *>(screen->mediaPicker());
    screen->didTapAttachExisting();
    QVERIFY(picker->isPickingFromLibrary());
    picker->chooseFile(QUrl::fromLocalFile(writePicture(m_files.path(), 1600, 1200)));
    QVERIFY(screen->isOverlayShown());
    QTRY_VERIFY_WITH_TIMEOUT(!screen->uploadingAttachment(), timeoutMs);

    // Progress while sending stays within 60 %, then the bar jumps to 1; the overlay goes a second later.
    QVERIFY2(progress.size() >= 3, qPrintable(QDebug::toString(progress)));
    QCOMPARE(progress.first(), 0.0);
    QVERIFY(std::is_sorted(progress.begin(), progress.end()));
    QVERIFY(progress.at(progress.size() - 2) <= 0.6 + 1e-9);
    QCOMPARE(progress.last(), 1.0);
    QVERIFY(screen->isOverlayShown());
    m_environment->clock().advance(PNPAttachmentsViewController::overlayHideDelayMs);
    QVERIFY(!screen->isOverlayShown());
    QVERIFY(screen->addButtonsEnabled());

    // The card holds exactly what the service lists; the local attachment is gone.
    const QJsonArray listed = serviceAttachments(cardId);
    QCOMPARE(listed.size(), 1);
    const QJsonObject uploaded = listed.first().toObject();
    QCOMPARE(uploaded.value(u"name"_s).toString(), u"photo.jpg"_s);
    QCOMPARE(uploaded.value(u"mimeType"_s).toString(), u"image/jpeg"_s);
    QVERIFY(localAttachments().isEmpty());
    QCOMPARE(card->attachments().size(), 1);
    PNPAttachment *attachment = card->attachments().first();
    QCOMPARE(attachment->identifier(), uploaded.value(u"id"_s).toString());
    QCOMPARE(card->badgesAttachments(), 1);
    QCOMPARE(screen->thumbnails()->rowCount(), 1);
    QVERIFY(attachment->canBeCardCover());

    // The cover, from the menu: on the service, on the card's tile, and for a second client.
    screen->didTapMenuButton(attachment->identifier(), {});
    QCOMPARE(m_environment->alerts()->actionSheetButtons().at(1), u"Make Cover"_s);
    m_environment->alerts()->answerActionSheet(1);
    QVERIFY(screen->thumbnails()->thumbnails().first().coverShown);
    QTRY_COMPARE_WITH_TIMEOUT(
        m_api->get(u"/cards/"_s + cardId).object().value(u"idAttachmentCover"_s).toString(),
        attachment->identifier(), timeoutMs);
    PNPListCardTableViewCell tile(PNPCardTileSettings::listColumn(250));
    tile.setCard(card);
    QVERIFY(tile.coverShown());
    QVERIFY(tile.coverUrl().toString().contains(m_server->baseUrl().host()));
    const ServerTestClient second(*m_server, m_server->logInDemo(u"alice"_s));
    const QJsonObject seen = second.get(u"/cards/%1?attachments=true"_s.arg(cardId)).object();
    QCOMPARE(seen.value(u"idAttachmentCover"_s).toString(), attachment->identifier());
    QCOMPARE(seen.value(u"attachments"_s).toArray().size(), 1);
    const HttpAnswer file = second.send("GET", QUrl(uploaded.value(u"url"_s).toString()), {}, {}, false);
    QCOMPARE(file.status, 200);
    QVERIFY(!QImage::fromData(file.body).isNull());
}

void TestScreensAttachmentsEndToEnd::faultyUploadsEndCleanly_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("stored"); // attachments on the card afterwards, on the device and on the service
    QTest::newRow("too large") << u"size"_s << 0;
    QTest::newRow("not the picture it claims to be") << u"type"_s << 0;
    // The HTTP layer sends a request again, once, when its connection closes before any answer.
    QTest::newRow("connection dropped once: sent again") << u"drop once"_s << 1;
    QTest::newRow("connection dropped on every try") << u"drop always"_s << 0;
}

void TestScreensAttachmentsEndToEnd::faultyUploadsEndCleanly()
{
    QFETCH(QString, fault);
    QFETCH(int, stored);
    PNPCard *card = loadDemoCard();
    QVERIFY(card);
    QPointer<PNPAttachmentsPhoneViewController> screen = openAttachments(card);
    QVERIFY(screen);
    if (fault.startsWith(u"drop"_s))
        QVERIFY(m_server->dropNext(u"/1/cards/.*/attachments"_s, fault == u"drop once"_s ? 1 : 5, u"POST"_s));
    if (fault == u"size")
        screen->addAttachmentWithData(QByteArray(uploadLimit + 1, 'x'), u"video.mov"_s, u"video/quicktime"_s);
    else if (fault == u"type")
        screen->addAttachmentWithData("not a picture", u"photo.jpg"_s, u"image/jpeg"_s);
    else
        screen->addAttachmentWithData(QByteArray(1024 * 1024, 'x'), u"video.mov"_s, u"video/quicktime"_s);
    QCOMPARE(localAttachments().size(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(!screen->uploadingAttachment(), timeoutMs);
    if (stored) {
        QCOMPARE(screen->progress(), 1.0);
        m_environment->clock().advance(PNPAttachmentsViewController::overlayHideDelayMs);
    }
    // What the member sees: the overlay gone, the add buttons back, and the phone's failure banner for a
    // failed upload.
    QVERIFY(!screen->isOverlayShown());
    QCOMPARE(screen->isErrorViewShown(), !stored);
    QVERIFY(screen->addButtonsEnabled());
    QVERIFY(localAttachments().isEmpty());
    QCOMPARE(card->attachments().size(), stored);
    QCOMPARE(screen->thumbnails()->rowCount(), stored);
    QCOMPARE(serviceAttachments(card->identifier()).size(), stored);
}

void TestScreensAttachmentsEndToEnd::closingTheCardCancelsTheUpload()
{
    PNPCard *card = loadDemoCard();
    QVERIFY(card);
    QPointer<PNPAttachmentsPhoneViewController> screen = openAttachments(card);
    QVERIFY(screen);
    // Large enough that most of it is still unsent when the first progress arrives.
    bool closed = false;
    connect(screen, &PNPAttachmentsViewController::uploadChanged, this, [&] {
        if (closed || screen->progress() <= 0 || screen->progress() >= 0.6)
            return;
        closed = true;
        m_environment->presenter()->setRootNavigationController(
            new PNPNavigationController(new PNPCardPhoneViewController(card, m_member)));
    });
    screen->addAttachmentWithData(QByteArray(uploadLimit, 'x'), u"video.mov"_s, u"video/quicktime"_s);
    QTRY_VERIFY_WITH_TIMEOUT(screen.isNull(), timeoutMs);
    QVERIFY(closed);
    QVERIFY(localAttachments().isEmpty());
    QVERIFY(card->attachments().isEmpty());
    // The service never got the whole body, so it stored nothing.
    QTest::qWait(500);
    QVERIFY(serviceAttachments(card->identifier()).isEmpty());
}

QTEST_MAIN(TestScreensAttachmentsEndToEnd)
#include "tst_screens_attachments_e2e.moc"
