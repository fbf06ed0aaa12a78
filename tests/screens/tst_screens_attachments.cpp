// The attachments screens' controllers without a service: thumbnail texts by kind, the upload bar's
// mapping, the grid on both layouts, the phone's menu by state and its choices, the tablet's menu, viewing
// inside or outside, and the faults: a refused upload, an upload cut off by closing the screen, and a
// picture that cannot be read.
#include "CardOnBoard.h"
#include "PNPAlertQueue.h"
#include "PNPAttachment.h"
#include "PNPAttachmentMenuPadViewController.h"
#include "PNPAttachmentPreview.h"
#include "PNPAttachmentPreviewPhoneViewController.h"
#include "PNPAttachmentThumbnailsModel.h"
#include "PNPAttachmentsPadViewController.h"
#include "PNPAttachmentsPhoneViewController.h"
#include "PNPCard.h"
#include "PNPManagedObjectContext.h"
#include "PNPMediaPicker.h"
#include "PNPModelClock.h"
#include "PNPNavigationController.h"
#include "PNPScreenContext.h"
#include "PNPStandardScreenContext.h"
#include "PNPUrlOpener.h"
#include "PNPWebPageHost.h"
#include "PNPWindowPresenter.h"
#include "ScreenTestEnvironment.h"

#include <QAbstractItemModelTester>
#include <QTemporaryFile>
#include <QTest>
#include <QTimeZone>

using namespace Qt::Literals::StringLiterals;
using Preview = PNPAttachmentThumbnailView::Preview;

namespace {
// The managed object context current when called; init creates the environment before any test
// uses it, and the card contents and every helper insert into it.
PNPManagedObjectContext *store()
{
    return PNPManagedObjectContext::current();
}

// Fixed model time handed to PNPModelClock in init, so relative texts such as "1 hour ago" are
// computed from it and not from the system clock.
const QDateTime now(QDate(2024, 3, 10), QTime(12, 0), QTimeZone::utc());

// Keeps every URL the screen asks to open outside the application, so a test can tell an outside
// open (one entry) from a preview pushed inside (none).
class RecordingUrlOpener : public PNPUrlOpener {
public:
    QList<QUrl> opened;
    void openUrl(const QUrl &url) override { opened.append(url); }
};
} // namespace

// Each test gets a fresh environment with one member and one card saved in the store; screens are
// opened on that card and owned by m_screen so cleanup can close them.
class TestScreensAttachments : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void thumbnailTexts_data();
    void thumbnailTexts();
    void progressMapping_data();
    void progressMapping();
    void gridOnBothLayouts_data();
    void gridOnBothLayouts();
    void uploadInProgressShowsNoThumbnail();
    void offlineOffersNoChanges();
    void phoneMenuByState_data();
    void phoneMenuByState();
    void phoneMenuChoices();
    void tabletMenuByState_data();
    void tabletMenuByState();
    void viewingInsideOrOutside_data();
    void viewingInsideOrOutside();
    void refusedUploadLeavesNoLocalAttachment();
    void closingTheScreenCancelsTheUpload();
    void unreadablePictureShowsTheFailureAlert();

private:
    // Inserts an uploaded attachment on the test card with a fixed size and date and `previews`
    // picture previews; the caller may change any field afterwards.
    PNPAttachment *attachment(const QString &identifier, const QString &name, int previews = 0);
    template <class Screen> Screen *open(bool online);
    QStringList attachmentIdentifiers() const;

    std::unique_ptr<ScreenTestEnvironment> m_environment;
    PNPCard *m_card = nullptr;
    PNPMember *m_member = nullptr;
    // Owns the open screen; destroying it is how closingTheScreenCancelsTheUpload closes the
    // screen.
    std::unique_ptr<PNPAttachmentsViewController> m_screen;
};

// The model clock is set before anything is made; saving the card contents leaves the store with
// no pending changes, which closingTheScreenCancelsTheUpload checks later.
void TestScreensAttachments::init()
{
    PNPModelClock::setNow(now);
    m_environment = std::make_unique<ScreenTestEnvironment>();
    const CardOnBoard contents(store());
    m_member = contents.member;
    m_card = contents.card;
    QVERIFY(store()->save());
}

void TestScreensAttachments::cleanup()
{
    // The screen goes before the environment: closing it still changes the store (it removes an
    // unfinished upload), which must happen while the environment is still there.
    m_screen.reset();
    m_environment.reset();
    PNPModelClock::reset();
}

PNPAttachment *TestScreensAttachments::attachment(
    const QString &identifier, const QString &name, int previews)
{
    auto *made = store()->insert<PNPAttachment>();
    made->setIdentifier(identifier);
    made->setName(name);
    made->setIsUpload(true);
    made->setUrl(u"http://127.0.0.1:9/files/"_s + name);
    made->setBytes(2048);
    // An hour before `now`; tests that care about the date set their own.
    made->setDate(now.addSecs(-3600));
    made->setCard(m_card);
    // Each preview gets a distinct URL from the identifier and index, e.g. a1 with two previews
    // gives a1-0.jpg and a1-1.jpg.
    for (int i = 0; i < previews; ++i) {
        auto *preview = store()->insert<PNPAttachmentPreview>();
        preview->setUrl(u"http://127.0.0.1:9/previews/%1-%2.jpg"_s.arg(identifier).arg(i));
        preview->setWidth(600);
        preview->setHeight(400);
        preview->setAttachment(made);
    }
    return made;
}

// Sets reachability, then hands the new screen to m_screen (destroying any previous one) before
// walking it through load and appearance like a real presentation.
template <class Screen> Screen *TestScreensAttachments::open(bool online)
{
    m_environment->network().set(true, online);
    auto *screen = new Screen(m_card, m_member);
    m_screen.reset(screen);
    screen->viewDidLoad();
    screen->viewWillAppear(false);
    screen->viewDidAppear(false);
    // The tester is parented to the screen, so it checks every change to the thumbnails model for
    // the screen's whole life and is destroyed with it.
    new QAbstractItemModelTester(
        screen->thumbnails(), QAbstractItemModelTester::FailureReportingMode::QtTest, screen);
    return screen;
}

// Identifiers of every attachment in the store, sorted so comparisons do not depend on fetch
// order; an attachment not yet given one appears as an empty string.
QStringList TestScreensAttachments::attachmentIdentifiers() const
{
    QStringList identifiers;
    for (const PNPAttachment *attachment : store()->fetch<PNPAttachment>())
        identifiers.append(attachment->identifier());
    identifiers.sort();
    return identifiers;
}

// Sizes read in B, KB or MB (1536 bytes reads "1 KB", 1023 reads "1023 B", -1 "Unknown Size"),
// dates relative to `now` (30 seconds back reads "a minute ago") or absolute when old; for a known
// service link the service name takes the first line and the date moves to the second.
void TestScreensAttachments::thumbnailTexts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("link"); // empty: an upload
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<QDateTime>("date");
    QTest::addColumn<QString>("lineOne");
    QTest::addColumn<QString>("lineTwo");
    QTest::addColumn<int>("preview");
    QTest::addColumn<QString>("extension");

    // Far older than `now`, so the first line shows the date itself rather than a relative time.
    const QDateTime old(QDate(2013, 6, 1), QTime(14, 30), QTimeZone::utc());
    QTest::newRow("file, an hour old") << u"Report.PDF"_s << QString() << qint64(1536) << now.addSecs(-3600)
                                       << u"1 hour ago"_s << u"1 KB"_s << int(Preview::Extension) << u"PDF"_s;
    QTest::newRow("empty file") << u"notes.txt"_s << QString() << qint64(0) << now.addSecs(-30)
                                << u"a minute ago"_s << u"0 B"_s << int(Preview::Extension) << u"TXT"_s;
    QTest::newRow("one megabyte, old")
        << u"clip.mov"_s << QString() << qint64(1048576) << old << u"Jun 1 2013 2:30PM"_s << u"1 MB"_s
        << int(Preview::Extension) << u"MOV"_s;
    QTest::newRow("unknown size") << u"README"_s << QString() << qint64(-1) << now << u"just now"_s
                                  << u"Unknown Size"_s << int(Preview::Extension) << QString();
    QTest::newRow("picture") << u"photo.jpg"_s << QString() << qint64(1023) << now.addDays(-1)
                             << u"yesterday"_s << u"1023 B"_s << int(Preview::Picture) << QString();
    // The host matches without regard to case, and the .jpg name does not make it a picture
    // preview.
    QTest::newRow("Dropbox, whatever the type")
        << u"photo.jpg"_s << u"https://www.DropBox.com/s/photo.jpg"_s << qint64(5000) << now.addSecs(-7200)
        << u"Dropbox"_s << u"2 hours ago"_s << int(Preview::ServiceIcon) << QString();
    QTest::newRow("Google Drive") << u"Plan"_s << u"https://docs.google.com/document/d/1"_s << qint64(0)
                                  << now.addDays(-2) << u"Google Drive"_s << u"2 days ago"_s
                                  << int(Preview::ServiceIcon) << QString();
    // An unknown host gets the same texts as an uploaded file, extension included.
    QTest::newRow("link elsewhere, like a file")
        << u"plan.doc"_s << u"https://example.com/plan.doc"_s << qint64(2048) << now.addSecs(-600)
        << u"10 minutes ago"_s << u"2 KB"_s << int(Preview::Extension) << u"DOC"_s;
}

// The attachment starts as an upload; a non-empty link turns it into a link attachment pointing
// there before the view is built.
void TestScreensAttachments::thumbnailTexts()
{
    QFETCH(QString, name);
    QFETCH(QString, link);
    QFETCH(qint64, bytes);
    QFETCH(QDateTime, date);
    PNPAttachment *shown = attachment(u"a1"_s, name);
    shown->setIsUpload(link.isEmpty());
    if (!link.isEmpty())
        shown->setUrl(link);
    shown->setBytes(bytes);
    shown->setDate(date);
    const PNPAttachmentThumbnailView view = PNPAttachmentThumbnailView::forAttachment(shown, 68, 1);
    QCOMPARE(view.filename, name);
    QTEST(view.detailOne, "lineOne");
    QTEST(view.detailTwo, "lineTwo");
    QTEST(int(view.preview), "preview");
    QTEST(view.extensionText, "extension");
    // Only a picture preview carries a preview URL; every other kind leaves it empty.
    QCOMPARE(view.previewUrl.isEmpty(), view.preview != Preview::Picture);
}

// The bar is not the fraction sent: it ends at 0.6 when everything is sent, and half the bytes
// fill 0.21213, less than half of that end.
void TestScreensAttachments::progressMapping_data()
{
    QTest::addColumn<qreal>("sent");
    QTest::addColumn<qreal>("bar");
    QTest::newRow("nothing sent") << 0.0 << 0.0;
    QTest::newRow("half sent") << 0.5 << 0.21213;
    QTest::newRow("all sent") << 1.0 << 0.6;
}

void TestScreensAttachments::progressMapping()
{
    QFETCH(qreal, sent);
    QFETCH(qreal, bar);
    // A tolerance of 1e-5 because the expected values are written to five places.
    QVERIFY(qAbs(PNPAttachmentsViewController::progressForFractionSent(sent) - bar) < 1e-5);
}

// Phone: one column as wide as the grid, 88-high cells one point apart (0, 89, 178), so the grid
// is 178 + 88 = 266 high. Tablet at 767: two 383-wide columns with a one-point gap (383 + 1 +
// 383), 128-high rows one point apart, and a fourth, blank cell completing the second row.
void TestScreensAttachments::gridOnBothLayouts_data()
{
    QTest::addColumn<bool>("tablet");
    QTest::addColumn<qreal>("width");
    QTest::addColumn<QList<QRectF>>("frames");
    QTest::addColumn<qreal>("height");
    QTest::newRow("phone: one column")
        << false << 320.0 << QList<QRectF> { { 0, 0, 320, 88 }, { 0, 89, 320, 88 }, { 0, 178, 320, 88 } }
        << 266.0;
    QTest::newRow("tablet: two columns, the last cell blank")
        << true << 767.0
        << QList<QRectF> { { 0, 0, 383, 128 }, { 384, 0, 383, 128 }, { 0, 129, 383, 128 },
               { 384, 129, 383, 128 } }
        << 258.0;
}

void TestScreensAttachments::gridOnBothLayouts()
{
    QFETCH(bool, tablet);
    QFETCH(qreal, width);
    QFETCH(QList<QRectF>, frames);
    for (int i = 0; i < 3; ++i)
        attachment(u"a%1"_s.arg(i), u"file%1.pdf"_s.arg(i))->setDate(now.addSecs(-i));
    // The cast gives the conditional's two branches one pointer type.
    PNPAttachmentsViewController *screen = tablet
        ? static_cast<PNPAttachmentsViewController *>(open<PNPAttachmentsPadViewController>(true))
        : open<PNPAttachmentsPhoneViewController>(true);
    screen->setGridWidth(width);
    const QList<PNPAttachmentThumbnailView> &views = screen->thumbnails()->thumbnails();
    QCOMPARE(views.size(), frames.size());
    for (qsizetype i = 0; i < views.size(); ++i) {
        QCOMPARE(views.at(i).frame, frames.at(i));
        // Only index 3 can be blank, and only the tablet row list reaches it.
        QCOMPARE(views.at(i).blank, i == 3);
    }
    QCOMPARE(views.first().identifier, u"a0"_s); // newest first
    QCOMPARE(views.first().padding, tablet ? 22.0 : 10.0);
    QTEST(screen->gridHeight(), "height");
    QVERIFY(!screen->isNoAttachmentsShown());
}

// A bare inserted attachment, with no identifier or name, stands for an upload in progress: it
// gets no thumbnail, yet the screen does not show its empty state while it is on the card.
void TestScreensAttachments::uploadInProgressShowsNoThumbnail()
{
    auto *uploading = store()->insert<PNPAttachment>();
    uploading->setCard(m_card);
    open<PNPAttachmentsPhoneViewController>(true);
    QCOMPARE(m_screen->thumbnails()->rowCount(), 0);
    QVERIFY(!m_screen->isNoAttachmentsShown());
    // Once it leaves the card and the data is reloaded, the card has nothing to show.
    uploading->setCard(nullptr);
    m_screen->reloadData();
    QVERIFY(m_screen->isNoAttachmentsShown());
}

// Offline, the screen offers no adding and no menu, and a tap on a menu button shows no sheet;
// turning the network on updates both without reopening the screen.
void TestScreensAttachments::offlineOffersNoChanges()
{
    attachment(u"a1"_s, u"photo.jpg"_s, 1);
    auto *screen = open<PNPAttachmentsPhoneViewController>(false);
    QVERIFY(!screen->addButtonsEnabled());
    QVERIFY(!screen->thumbnails()->thumbnails().first().menuShown);
    screen->didTapMenuButton(u"a1"_s, {});
    QVERIFY(!m_environment->alerts()->isActionSheetShowing());
    m_environment->network().set(true, true);
    QVERIFY(screen->addButtonsEnabled());
    QVERIFY(screen->thumbnails()->thumbnails().first().menuShown);
}

// Delete is always first and Cancel last; Save Image appears for a picture name, Make Cover only
// for a picture with previews, and Remove Cover for the current cover whatever its previews.
void TestScreensAttachments::phoneMenuByState_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("previews");
    QTest::addColumn<bool>("cover");
    QTest::addColumn<QStringList>("buttons");
    QTest::newRow("file") << u"a.pdf"_s << 0 << false << QStringList { u"Delete"_s, u"Cancel"_s };
    QTest::newRow("picture without previews")
        << u"a.png"_s << 0 << false << QStringList { u"Delete"_s, u"Save Image"_s, u"Cancel"_s };
    QTest::newRow("picture with previews")
        << u"a.png"_s << 2 << false
        << QStringList { u"Delete"_s, u"Make Cover"_s, u"Save Image"_s, u"Cancel"_s };
    QTest::newRow("the cover, even without previews")
        << u"a.pdf"_s << 0 << true << QStringList { u"Delete"_s, u"Remove Cover"_s, u"Cancel"_s };
}

void TestScreensAttachments::phoneMenuByState()
{
    QFETCH(QString, name);
    QFETCH(int, previews);
    QFETCH(bool, cover);
    PNPAttachment *shown = attachment(u"a1"_s, name, previews);
    if (cover)
        m_card->setCoverAttachment(shown);
    auto *screen = open<PNPAttachmentsPhoneViewController>(true);
    screen->didTapMenuButton(u"a1"_s, {});
    QCOMPARE(m_environment->alerts()->actionSheetTitle(), name);
    QTEST(m_environment->alerts()->actionSheetButtons(), "buttons");
    QCOMPARE(m_environment->alerts()->destructiveButtonIndex(), 0);
    QCOMPARE(screen->currentAttachment(), shown);
    // Cancelling forgets the attachment the sheet was for and leaves no save button index.
    m_environment->alerts()->answerActionSheet(m_environment->alerts()->cancelButtonIndex());
    QCOMPARE(screen->currentAttachment(), nullptr);
    QCOMPARE(screen->saveButtonIndex(), -1);
}

void TestScreensAttachments::phoneMenuChoices()
{
    // a1 is a picture with a preview, so index 1 of its sheet is the cover button; a2 is a file
    // with none.
    PNPAttachment *first = attachment(u"a1"_s, u"one.png"_s, 1);
    attachment(u"a2"_s, u"two.pdf"_s);
    // The badge starts at the two attachments, so the deletion below can be seen lowering it.
    m_card->setBadgesAttachments(2);
    auto *screen = open<PNPAttachmentsPhoneViewController>(true);
    PNPAlertQueue *sheets = m_environment->alerts();

    screen->didTapMenuButton(u"a1"_s, {});
    sheets->answerActionSheet(1); // "Make Cover"
    QCOMPARE(m_card->coverAttachment(), first);
    // Making a cover sets both the card's cover object and its cover identifier, and the thumbnail
    // shows the cover mark.
    QCOMPARE(m_card->idAttachmentCover(), u"a1"_s);
    QVERIFY(screen->thumbnails()->thumbnails().at(0).coverShown);

    // The same index now removes the cover, clearing both.
    screen->didTapMenuButton(u"a1"_s, {});
    QCOMPARE(sheets->actionSheetButtons().at(1), u"Remove Cover"_s);
    sheets->answerActionSheet(1);
    QCOMPARE(m_card->coverAttachment(), nullptr);
    QCOMPARE(m_card->idAttachmentCover(), QString());

    // Deleting lowers the badge at once, before the service answers (here it never does).
    screen->didTapMenuButton(u"a2"_s, {});
    sheets->answerActionSheet(0);
    QCOMPARE(m_card->badgesAttachments(), 1);
    QCOMPARE(attachmentIdentifiers(), QStringList { u"a1"_s });
    QCOMPARE(screen->thumbnails()->rowCount(), 1);
    // The one preview left belongs to a1; a2 had none.
    QCOMPARE(store()->fetch<PNPAttachmentPreview>().size(), 1);
}

// Without previews the menu has no cover button and is 54 high; with one it is 108, twice that.
void TestScreensAttachments::tabletMenuByState_data()
{
    QTest::addColumn<int>("previews");
    QTest::addColumn<bool>("cover");
    QTest::addColumn<bool>("coverButtonShown");
    QTest::addColumn<QString>("coverButtonTitle");
    QTest::addColumn<qreal>("height");
    QTest::newRow("no previews") << 0 << false << false << u"Make Cover Image"_s << 54.0;
    QTest::newRow("previews") << 1 << false << true << u"Make Cover Image"_s << 108.0;
    QTest::newRow("the cover") << 1 << true << true << u"Remove Cover Image"_s << 108.0;
}

void TestScreensAttachments::tabletMenuByState()
{
    QFETCH(int, previews);
    QFETCH(bool, cover);
    PNPAttachment *shown = attachment(u"a1"_s, u"photo.png"_s, previews);
    if (cover)
        m_card->setCoverAttachment(shown);
    auto *screen = open<PNPAttachmentsPadViewController>(true);
    PNPAttachmentMenuPadViewController menu(shown, screen);
    QTEST(menu.isCoverButtonShown(), "coverButtonShown");
    QTEST(menu.coverButtonTitle(), "coverButtonTitle");
    QTEST(menu.preferredContentSize().height(), "height");
    // No previews means no cover button, so the taps are skipped.
    if (!previews)
        return;
    // The cover button toggles: it makes a non-cover the cover and removes an existing one.
    menu.didTapCoverButton();
    QCOMPARE(m_card->coverAttachment(), cover ? nullptr : shown);
    // Deleting the attachment also leaves the card with no cover, whichever state the toggle left.
    menu.didSlideToDelete();
    QVERIFY(shown->isDeleted());
    QCOMPARE(m_card->coverAttachment(), nullptr);
}

// An uploaded picture and any link open in a preview inside; an uploaded file of an unknown
// extension is handed to the URL opener.
void TestScreensAttachments::viewingInsideOrOutside_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("upload");
    QTest::addColumn<bool>("inside");
    QTest::newRow("picture") << u"photo.jpg"_s << true << true;
    QTest::newRow("unknown extension") << u"archive.zip"_s << true << false;
    QTest::newRow("link") << u"archive.zip"_s << false << true;
}

void TestScreensAttachments::viewingInsideOrOutside()
{
    QFETCH(QString, name);
    QFETCH(bool, upload);
    QFETCH(bool, inside);
    attachment(u"a1"_s, name)->setIsUpload(upload);
    RecordingUrlOpener opener;
    // The shared opener is swapped for the recorder only around the tap and restored before any
    // check, so a failing check cannot leave the recorder installed.
    PNPUrlOpener *previous = std::exchange(PNPScreenContext::shared().urlOpener, &opener);
    auto *screen = new PNPAttachmentsPhoneViewController(m_card, m_member);
    m_environment->network().set(true, true);
    // The screen is made without open() and placed as root of a navigation controller, so a pushed
    // preview becomes the top view controller.
    m_environment->presenter()->setRootNavigationController(new PNPNavigationController(screen));
    screen->didTapViewAttachmentButton(u"a1"_s);
    PNPScreenContext::shared().urlOpener = previous;
    auto *preview = qobject_cast<PNPAttachmentPreviewPhoneViewController *>(
        m_environment->presenter()->rootNavigationController()->topViewController());
    QCOMPARE(preview != nullptr, inside);
    QCOMPARE(opener.opened.size(), inside ? 0 : 1);
    if (inside) {
        QCOMPARE(preview->title(), name);
        // The preview loads the attachment's own URL in its web view.
        QCOMPARE(preview->webView()->requestedUrl(), QUrl(u"http://127.0.0.1:9/files/"_s + name));
    }
}

// A saved attachment is there first, so the test can see the failed upload removes only its own
// pending attachment.
void TestScreensAttachments::refusedUploadLeavesNoLocalAttachment()
{
    attachment(u"a1"_s, u"kept.pdf"_s);
    QVERIFY(store()->save());
    auto *screen = open<PNPAttachmentsPhoneViewController>(true);
    // Starting an upload shows the overlay, disables adding and holds the pending attachment at
    // zero progress.
    screen->addAttachmentWithData("bytes", u"photo.jpg"_s, u"image/jpeg"_s);
    QVERIFY(screen->isOverlayShown());
    QVERIFY(!screen->addButtonsEnabled());
    QVERIFY(screen->uploadingAttachment());
    QCOMPARE(screen->progress(), 0.0);
    // Nothing listens where the test's service is: the upload fails.
    QTRY_VERIFY(!screen->isOverlayShown());
    // After the failure the error view shows, adding is enabled again and the pending attachment
    // is gone from the store.
    QVERIFY(screen->isErrorViewShown());
    QVERIFY(screen->addButtonsEnabled());
    QCOMPARE(screen->uploadingAttachment(), nullptr);
    QCOMPARE(attachmentIdentifiers(), QStringList { u"a1"_s });
}

void TestScreensAttachments::closingTheScreenCancelsTheUpload()
{
    open<PNPAttachmentsPhoneViewController>(true);
    m_screen->addAttachmentWithData("bytes", u"photo.jpg"_s, u"image/jpeg"_s);
    // The upload's local attachment exists at once, still without an identifier.
    QCOMPARE(attachmentIdentifiers(), QStringList { QString() });
    m_screen.reset();
    // Closing the screen deletes that attachment and leaves the store with nothing unsaved.
    QVERIFY(attachmentIdentifiers().isEmpty());
    QVERIFY(!store()->hasChanges());
}

void TestScreensAttachments::unreadablePictureShowsTheFailureAlert()
{
    auto *screen = open<PNPAttachmentsPhoneViewController>(true);
    // The screen's picker here is the desktop one, and no camera button is offered.
    auto *picker = qobject_cast<PNPDesktopMediaPicker *>(screen->mediaPicker());
    QVERIFY(picker);
    QVERIFY(!screen->isCameraButtonShown());
    // QTemporaryFile replaces the XXXXXX with a unique part and keeps the .jpg, so the file is
    // named like a picture while holding text.
    QTemporaryFile notAPicture(QDir::tempPath() + u"/XXXXXX.jpg"_s);
    QVERIFY(notAPicture.open());
    notAPicture.write("this is not a picture");
    notAPicture.close();
    screen->didTapAttachExisting();
    QVERIFY(picker->isPickingFromLibrary());
    // Choosing the file makes the screen try to read it as a picture; it cannot, so an error alert
    // shows, no upload starts and no attachment is inserted.
    picker->chooseFile(QUrl::fromLocalFile(notAPicture.fileName()));
    QCOMPARE(m_environment->alerts()->alertTitle(), u"Error"_s);
    QCOMPARE(m_environment->alerts()->alertMessage(), u"The picture could not be read."_s);
    QVERIFY(!screen->isOverlayShown());
    QVERIFY(attachmentIdentifiers().isEmpty());
}

QTEST_MAIN(TestScreensAttachments)
#include "tst_screens_attachments.moc"
