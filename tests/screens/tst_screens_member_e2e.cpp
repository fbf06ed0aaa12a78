// The member menu, the profile header, the member picture and the avatar screens: the menu's labels and its
// change-avatar button following connectivity, the picture's rules, a picture from a real file sent to
// the service as JPEG and shown once it has arrived (finishing once however often the picture reports),
// back to initials, the alerts for a missing camera or library and for failures offline and online, and
// logging out or clearing the cached data from the tablet's menu.
#include "BoardsListScreen.h"
#include "PNPAlertQueue.h"
#include "PNPAvatarSelectPadViewController.h"
#include "PNPAvatarSelectPhoneViewController.h"
#include "PNPBoard.h"
#include "PNPKeychainItemWrapper.h"
#include "PNPMediaPicker.h"
#include "PNPMember.h"
#include "PNPMemberBoardsPadViewController.h"
#include "PNPMemberBoardsViewController.h"
#include "PNPMemberImageView.h"
#include "PNPMemberMenuViewController.h"
#include "PNPMemberProfileHeaderView.h"
#include "PNPNavigationController.h"
#include "PNPPresentation.h"
#include "PNPReasonableNavigationController.h"
#include "PNPScreenContext.h"
#include "PNPStandardScreenContext.h"
#include "PNPWindowPresenter.h"
#include "PNPinloom.h"
#include "PinoraServerProcess.h"
#include "ScreenTestEnvironment.h"
#include "ServiceSession.h"

#include <QImageReader>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {
// Counts what an avatar screen tells its delegate.
class AvatarDelegate : public QObject, public PNPAvatarSelectViewControllerDelegate {
public:
    // The count stays 0 when a change fails and reaches 1 only once the avatar screen finishes.
    void avatarSelectViewControllerDidChangeAvatar(PNPAvatarSelectViewController *) override { ++changes; }
    int changes = 0;
};

// A desktop picker on a device without a photo library.
class NoLibraryPicker : public PNPDesktopMediaPicker {
public:
    // Reporting no library makes the avatar screen raise its alert instead of starting to pick.
    bool hasLibrary() const override { return false; }
};

// noConnection is expected when the device is offline. serviceDown is expected when it is online
// but the request fails.
const QString noConnection
    = u"We cannot set your profile picture, because your iPad is not connected to the Internet."_s;
const QString serviceDown = u"We were unable to set your profile picture. Pinora might be down for "
                            u"maintenance. Please try again in a few minutes."_s;
} // namespace

// The slots share the server, environment and member fields. cleanup resets them after every slot,
// so each slot launches its own.
class TestScreensMember : public QObject {
    Q_OBJECT

private slots:
    void cleanup();

    void memberMenu();
    void profileHeader();
    void memberPicture_data();
    void memberPicture();
    void noCameraNoLibrary();
    void initialsWithoutAvatarFinishesAtOnce();
    void failures_data();
    void failures();
    void pictureFromFileAndBackToInitials();
    void logOutFromTheTabletMenu();
    void clearCachedDataFromTheTabletMenu();

private:
    // Stores alice locally with an authorization and no service behind the site. Any request the
    // screens make then fails, which the failure tests rely on.
    void launchStored(PNPDeviceProfile::Idiom idiom, bool online);
    // Returns false if the service does not start or sign-in yields no member. Callers report the
    // server's error string.
    bool launchAgainstService(PNPDeviceProfile::Idiom idiom);
    // Signed in to a private service on the tablet, alice's boards loaded and her menu open; none on failure.
    PNPMemberMenuViewController *openTabletMemberMenuAgainstService();
    QString writePicture();

    // Held by pointer so cleanup can destroy them between slots. The environment is reset before
    // the server.
    std::unique_ptr<PinoraServerProcess> m_server;
    std::unique_ptr<ScreenTestEnvironment> m_environment;
    // Lives as long as the test object. writePicture reuses the same file name, overwriting the
    // earlier picture.
    QTemporaryDir m_files;
    // Points into the local store. It must not be used after the environment is reset or the
    // database is deleted.
    PNPMember *m_alice = nullptr;
};

void TestScreensMember::cleanup()
{
    // The environment goes first, so the screens and their requests are torn down before the
    // service they talk to stops.
    m_environment.reset();
    m_server.reset();
}

void TestScreensMember::launchStored(PNPDeviceProfile::Idiom idiom, bool online)
{
    ScreenTestEnvironment::Options options;
    options.idiom = idiom;
    m_environment = std::make_unique<ScreenTestEnvironment>(options);
    m_environment->network().set(true, online);
    // Sets an authorization without signing in, so the screens treat alice as signed in.
    m_environment->pinloom()->setAuthorization(PNPAuthorization::authorizationFromToken(u"m1/token"_s));
    // The saved fields are the values the menu, header and picture tests compare against: full
    // name, @username and initials.
    m_alice = PNPMember::insertNew();
    m_alice->setIdentifier(u"m1"_s);
    m_alice->setFullName(u"Alice Able"_s);
    m_alice->setUsername(u"alice"_s);
    m_alice->setInitials(u"AA"_s);
    m_alice->save();
    m_environment->pinloom()->setAuthorizedMember(m_alice);
}

bool TestScreensMember::launchAgainstService(PNPDeviceProfile::Idiom idiom)
{
    m_server = std::make_unique<PinoraServerProcess>();
    if (!m_server->isRunning())
        return false;
    ScreenTestEnvironment::Options options;
    options.idiom = idiom;
    options.siteUrl = m_server->baseUrl().toString();
    m_environment = std::make_unique<ScreenTestEnvironment>(options);
    m_environment->network().set(true, true);
    // signIn returns null if the demo login token does not yield a member, which makes this return
    // false.
    m_alice = ServiceSession::signIn(*m_environment, m_server->logInDemo(u"alice"_s));
    return m_alice != nullptr;
}

QString TestScreensMember::writePicture()
{
    // A picture with an orientation that is not upright would come out turned; a plain PNG is upright.
    QImage image(64, 48, QImage::Format_ARGB32);
    // The picture is 64 by 48; the upload test expects the served JPEG to keep that size. The path
    // is empty if saving fails.
    image.fill(QColor(200, 40, 40, 128));
    const QString path = m_files.filePath(u"portrait.png"_s);
    return image.save(path) ? path : QString();
}

void TestScreensMember::memberMenu()
{
    launchStored(PNPDeviceProfile::Idiom::Tablet, true);
    auto *boards = qobject_cast<PNPMemberBoardsPadViewController *>(
        showBoardsList(*m_environment, m_alice, PNPDeviceProfile::Idiom::Tablet));
    // Anchored at (900, 40). The menu then opens as a popover presented over the list's navigation
    // controller.
    boards->showMemberMenu(900, 40);
    PNPNavigationController *popover
        = m_environment->presenter()->presentedNavigationController(boards->navigationController());
    QVERIFY(popover);
    QVERIFY(m_environment->presenter()->presentations().first()->isPopover());
    auto *menu = qobject_cast<PNPMemberMenuViewController *>(popover->topViewController());
    QVERIFY(menu);
    QCOMPARE(menu->version(), u"Version 2.2.1"_s);
    QCOMPARE(menu->fullName(), u"Alice Able"_s);
    QCOMPARE(menu->username(), u"@alice"_s);
    QCOMPARE(menu->memberImage()->member(), m_alice);
    QCOMPARE(menu->memberImage()->initials(), u"AA"_s);

    // The change-avatar button follows connectivity.
    QVERIFY(menu->isChangeAvatarEnabled());
    // Going offline turns the button off at once. Calling changeAvatar then leaves only the menu's
    // one presentation.
    m_environment->network().set(true, false);
    QVERIFY(!menu->isChangeAvatarEnabled());
    menu->changeAvatar(); // disabled: nothing happens
    QCOMPARE(m_environment->presenter()->presentations().size(), 1);
    m_environment->network().set(true, true);
    QVERIFY(menu->isChangeAvatarEnabled());

    // Changing the avatar closes the menu and opens the tablet's avatar screen as a sheet.
    menu->changeAvatar();
    // Still one presentation, but now a form sheet: the menu was closed and replaced rather than
    // stacked under the avatar screen.
    QCOMPARE(m_environment->presenter()->presentations().size(), 1);
    QVERIFY(m_environment->presenter()->presentations().first()->isFormSheet());
    auto *avatar = qobject_cast<PNPAvatarSelectPadViewController *>(
        m_environment->presenter()->topNavigationController()->topViewController());
    QVERIFY(avatar);
    QCOMPARE(avatar->title(), u"Set Profile Picture"_s);
    QCOMPARE(avatar->member(), m_alice);
}

void TestScreensMember::profileHeader()
{
    launchStored(PNPDeviceProfile::Idiom::Phone, true);
    // owner parents the header, so the header is destroyed when the slot returns.
    QObject owner;
    PNPMemberProfileHeaderView *header
        = PNPMemberProfileHeaderView::memberProfileHeaderViewWithMember(m_alice, &owner);
    QCOMPARE(header->fullName(), u"Alice Able"_s);
    QCOMPARE(header->userName(), u"@alice"_s);
    QCOMPARE(header->memberImage()->member(), m_alice);
    QVERIFY(header->memberImage()->initialsShown());
    // The store emptied: the header forgets the member.
    m_environment->pinloom()->deleteLocalDatabase();
    QCOMPARE(header->member(), nullptr);
    QCOMPARE(header->fullName(), QString());
}

void TestScreensMember::memberPicture_data()
{
    QTest::addColumn<bool>("withMember");
    QTest::addColumn<QString>("avatarHash");
    QTest::addColumn<QString>("memberType");
    QTest::addColumn<bool>("deactivated");
    QTest::addColumn<bool>("pictureShown");
    QTest::addColumn<QString>("initials");
    QTest::addColumn<bool>("ghostOverlay");
    // Rows, as read from the columns. With no member, nothing is shown, even with the deactivated
    // look. A member with a hash shows a picture, otherwise initials. The ghost overlay appears
    // for a ghost member, or with the deactivated look when a member is set.
    QTest::newRow("no member") << false << QString() << QString() << false << false << QString() << false;
    QTest::newRow("no member, deactivated look")
        << false << QString() << QString() << true << false << QString() << false;
    QTest::newRow("initials") << true << QString() << u"normal"_s << false << false << u"AA"_s << false;
    QTest::newRow("picture") << true << u"abc123"_s << u"normal"_s << false << true << u"AA"_s << false;
    QTest::newRow("ghost") << true << QString() << u"ghost"_s << false << false << u"AA"_s << true;
    QTest::newRow("deactivated look")
        << true << u"abc123"_s << u"normal"_s << true << true << u"AA"_s << true;
}

// Each row sets the hash and type before the member reaches the view. The expected URL joins the
// avatar base, the hash and a fixed size path, for example ".../abc123/170.png".
void TestScreensMember::memberPicture()
{
    QFETCH(bool, withMember);
    QFETCH(QString, avatarHash);
    QFETCH(QString, memberType);
    QFETCH(bool, deactivated);
    QFETCH(bool, pictureShown);
    QFETCH(QString, initials);
    QFETCH(bool, ghostOverlay);
    launchStored(PNPDeviceProfile::Idiom::Phone, true);
    m_alice->setAvatarHash(avatarHash);
    m_alice->setMemberType(memberType);
    PNPMemberImageView picture;
    // Default corner radius and font size, checked before any setter runs.
    QCOMPARE(picture.cornerRadius(), 4.0);
    QCOMPARE(picture.fontSize(), 15.0);
    picture.setShowsDeactivatedOverlay(deactivated);
    picture.setMember(withMember ? m_alice : nullptr);
    QCOMPARE(picture.pictureShown(), pictureShown);
    QCOMPARE(picture.initialsShown(), !pictureShown);
    QCOMPARE(picture.initials(), initials);
    QCOMPARE(picture.ghostOverlayShown(), ghostOverlay);
    QCOMPARE(picture.pictureUrl(),
        pictureShown ? QUrl(m_environment->pinloom()->avatarUrl() + u"/abc123/170.png"_s) : QUrl());
    QVERIFY(!picture.adminIndicatorShown());
    picture.setShowsAdminIndicator(true);
    QVERIFY(picture.adminIndicatorShown());
    // Selection look.
    QCOMPARE(picture.backgroundColor(), QColor::fromRgbF(0.8, 0.8, 0.8));
    QCOMPARE(picture.borderColor(), QColor::fromRgbF(0, 0, 0, 0.15));
    picture.setSelected(true);
    QCOMPARE(picture.backgroundColor(), QColor::fromRgbF(1, 1, 1, 0.5));
    QCOMPARE(picture.borderColor(), QColor::fromRgbF(1, 1, 1, 0.5));
}

void TestScreensMember::noCameraNoLibrary()
{
    launchStored(PNPDeviceProfile::Idiom::Phone, true);
    PNPMemberBoardsViewController *boards
        = showBoardsList(*m_environment, m_alice, PNPDeviceProfile::Idiom::Phone);
    boards->showAvatarSelection();
    auto *avatar = qobject_cast<PNPAvatarSelectPhoneViewController *>(
        m_environment->presenter()->topNavigationController()->topViewController());
    QVERIFY(avatar);
    PNPAlertQueue *alerts = m_environment->alerts();

    // The desktop has no camera, so this raises the Sorry alert with one OK button.
    avatar->didTapUseNewPhoto(); // no camera on a desktop
    QCOMPARE(alerts->alertTitle(), u"Sorry"_s);
    QCOMPARE(
        alerts->alertMessage(), u"We cannot add a new picture. You do not have a camera on this device."_s);
    QCOMPARE(alerts->alertButtons(), QStringList({ u"OK"_s }));
    // Answering clears the alert, so the next message read is the library one.
    alerts->answerAlert(0);

    NoLibraryPicker noLibrary;
    PNPMediaPicker *desktop = m_environment->screens()->context().mediaPicker;
    // The stack picker is swapped in for just one call and the desktop picker put back at once.
    // Otherwise the context would keep a pointer to a picker that is destroyed at the end of the
    // slot.
    m_environment->screens()->context().mediaPicker = &noLibrary;
    avatar->didTapChooseFromLibrary(10, 10);
    m_environment->screens()->context().mediaPicker = desktop;
    QCOMPARE(alerts->alertMessage(),
        u"We cannot choose a picture from your library. You do not have a photo library on this device."_s);
    // The picker never started, and the screen stays usable.
    QVERIFY(!noLibrary.isPicking());
    QVERIFY(avatar->areButtonsEnabled());
}

// alice has no hash here, so choosing initials has nothing to remove. The screen reports the
// change at once, sends no request and shows no status view.
void TestScreensMember::initialsWithoutAvatarFinishesAtOnce()
{
    launchStored(PNPDeviceProfile::Idiom::Tablet, true);
    AvatarDelegate delegate;
    PNPAvatarSelectPadViewController avatar(m_alice);
    avatar.setDelegate(&delegate);
    avatar.loadViewIfNeeded();
    avatar.didTapUseInitials();
    QCOMPARE(delegate.changes, 1);
    QCOMPARE(m_environment->pinloom()->outstandingRequestCountForRequestor(&avatar), 0);
    QVERIFY(!avatar.isStatusViewShown());
    QVERIFY(avatar.areButtonsEnabled());
}

void TestScreensMember::failures_data()
{
    QTest::addColumn<bool>("upload");
    QTest::addColumn<bool>("online");
    QTest::addColumn<QString>("message");
    QTest::newRow("upload offline") << true << false << noConnection;
    QTest::newRow("upload online") << true << true << serviceDown;
    QTest::newRow("initials offline") << false << false << noConnection;
    QTest::newRow("initials online") << false << true << serviceDown;
}

// Runs the upload or initials path for each row, online or offline. Both must end in the row's
// alert, back at idle, with no retry and no delegate call.
void TestScreensMember::failures()
{
    QFETCH(bool, upload);
    QFETCH(bool, online);
    QFETCH(QString, message);
    // Nothing listens on the site: every request fails.
    launchStored(PNPDeviceProfile::Idiom::Phone, online);
    // Giving alice a hash means choosing initials has something to remove, so a request is sent,
    // unlike the case without an avatar.
    m_alice->setAvatarHash(u"abc123"_s);
    AvatarDelegate delegate;
    auto *avatar = new PNPAvatarSelectPhoneViewController(m_alice);
    avatar->setDelegate(&delegate);
    // The navigation controller installed as root takes the screen created above.
    m_environment->presenter()->setRootNavigationController(new PNPReasonableNavigationController(avatar));
    if (upload) {
        avatar->didTapChooseFromLibrary(0, 0);
        auto *picker = qobject_cast<PNPDesktopMediaPicker *>(m_environment->screens()->context().mediaPicker);
        QVERIFY(picker->isPickingFromLibrary());
        picker->chooseFile(QUrl::fromLocalFile(writePicture()));
        // The picker closes as soon as a file is chosen, before the upload's outcome is known.
        QVERIFY(!picker->isPicking()); // closed at once
    } else {
        avatar->didTapUseInitials();
    }
    // While the request is pending, the screen is busy: spinner running, buttons off,
    // tap-to-dismiss off.
    QVERIFY(avatar->isReloadingImage());
    QVERIFY(avatar->isActivityIndicatorAnimating());
    QVERIFY(!avatar->areButtonsEnabled());
    QVERIFY(!avatar->tapToDismissEnabled());
    // Waits with the default QTRY timeout for the failed request to raise its alert.
    QTRY_VERIFY(m_environment->alerts()->isAlertShowing());
    QCOMPARE(m_environment->alerts()->alertTitle(), u"Sorry"_s);
    QCOMPARE(m_environment->alerts()->alertMessage(), message);
    QCOMPARE(m_environment->alerts()->alertButtons(), QStringList({ u"OK"_s }));
    // Back to idle, nothing retried.
    QVERIFY(!avatar->isReloadingImage());
    QVERIFY(!avatar->isStatusViewShown());
    QVERIFY(!avatar->isActivityIndicatorAnimating());
    QVERIFY(!avatar->isSuccessImageShown());
    QVERIFY(avatar->areButtonsEnabled());
    // No request left pending means the failure was not retried.
    QCOMPARE(m_environment->pinloom()->outstandingRequestCountForRequestor(avatar), 0);
    QCOMPARE(delegate.changes, 0);
}

void TestScreensMember::pictureFromFileAndBackToInitials()
{
    QVERIFY2(launchAgainstService(PNPDeviceProfile::Idiom::Phone), qPrintable(m_server->errorString()));
    const QString demoPicture = m_alice->avatarHash();
    // A demo member's picture gives the upload a hash to differ from.
    QVERIFY(!demoPicture.isEmpty()); // the demo members have pictures
    PNPMemberBoardsViewController *boards
        = showBoardsList(*m_environment, m_alice, PNPDeviceProfile::Idiom::Phone);
    QVERIFY(boards->memberImage()->pictureShown());

    // "Set Profile Picture" in the menu opens the phone's avatar screen.
    boards->showMenu();
    PNPAlertQueue *alerts = m_environment->alerts();
    QCOMPARE(alerts->actionSheetButtons().at(2), u"Set Profile Picture"_s);
    // The third action-sheet entry is the one checked to read "Set Profile Picture" just above.
    alerts->answerActionSheet(2);
    PNPNavigationController *sheet
        = m_environment->presenter()->presentedNavigationController(boards->navigationController());
    QVERIFY(sheet);
    auto *avatar = qobject_cast<PNPAvatarSelectPhoneViewController *>(sheet->topViewController());
    QVERIFY(avatar);
    // The guard lets the later check tell the second avatar screen apart from this one, even after
    // this one is deleted.
    QPointer<PNPAvatarSelectPhoneViewController> avatarAlive(avatar);

    avatar->didTapChooseFromLibrary(0, 0);
    auto *picker = qobject_cast<PNPDesktopMediaPicker *>(m_environment->screens()->context().mediaPicker);
    picker->chooseFile(QUrl::fromLocalFile(writePicture()));
    // Exactly one upload in flight, sent by the avatar screen right after the file was chosen.
    QCOMPARE(m_environment->pinloom()->outstandingRequestCountForRequestor(avatar), 1);
    PNPNotifyingMemberImageView *picture = avatar->memberImageView();
    // The old picture arriving meanwhile does not count.
    picture->pictureStatusChanged(picture->pictureUrl(), true);
    QVERIFY(avatar->isActivityIndicatorAnimating());
    QTRY_VERIFY_WITH_TIMEOUT(m_alice->avatarHash() != demoPicture, ServiceSession::timeoutMs);
    // The view's URL catches up with the new hash only after the store has it, so this waits
    // separately.
    QTRY_VERIFY(picture->pictureUrl().toString().contains(m_alice->avatarHash()));
    QVERIFY(avatar->isActivityIndicatorAnimating()); // until the new picture has arrived

    // The service serves the picture it was sent, as JPEG.
    QNetworkAccessManager network;
    QNetworkReply *reply = network.get(QNetworkRequest(picture->pictureUrl()));
    QTRY_VERIFY_WITH_TIMEOUT(reply->isFinished(), ServiceSession::timeoutMs);
    const QByteArray served = reply->readAll();
    QCOMPARE(reply->error(), QNetworkReply::NoError);
    // A JPEG start marker on a PNG upload shows the service re-encoded it. The 64 by 48 size shows
    // the picture is the one written.
    QVERIFY(served.startsWith("\xff\xd8"));
    QCOMPARE(QImage::fromData(served).size(), QSize(64, 48));
    delete reply;

    // The picture reports its arrival twice: one finish, 0.75 s after the success mark.
    QSignalSpy reloaded(picture, &PNPNotifyingMemberImageView::didReloadImage);
    picture->pictureStatusChanged(picture->pictureUrl(), true);
    picture->pictureStatusChanged(picture->pictureUrl(), true);
    QCOMPARE(reloaded.size(), 1);
    QVERIFY(avatar->isSuccessImageShown());
    QVERIFY(!avatar->isActivityIndicatorAnimating());
    // One millisecond short of the delay the sheet is still presented. The final millisecond
    // closes it.
    m_environment->clock().advance(PNPAvatarSelectViewController::finishDelayMs - 1);
    QVERIFY(m_environment->presenter()->presentedNavigationController(boards->navigationController()));
    m_environment->clock().advance(1);
    // The list closed the screen and its member button shows the new picture.
    QVERIFY(!m_environment->presenter()->presentedNavigationController(boards->navigationController()));
    QVERIFY(boards->memberImage()->pictureShown());
    QCOMPARE(boards->memberImage()->pictureUrl(), picture->pictureUrl());
    // No timer is left pending, so the double report scheduled only one finish.
    QCOMPARE(m_environment->clock().pendingTimerCount(), 0);

    // Back to initials: the request, then at once ready to finish.
    boards->showAvatarSelection();
    auto *again = qobject_cast<PNPAvatarSelectPhoneViewController *>(
        m_environment->presenter()->topNavigationController()->topViewController());
    // A fresh screen is opened, not the one closed above.
    QVERIFY(again && again != avatarAlive);
    AvatarDelegate delegate;
    again->setDelegate(&delegate);
    // alice now has an uploaded picture, so choosing initials sends a request. Success comes after
    // the service answers, and the delegate is called once the finish delay has passed.
    again->didTapUseInitials();
    QVERIFY(again->isActivityIndicatorAnimating());
    QTRY_VERIFY_WITH_TIMEOUT(again->isSuccessImageShown(), ServiceSession::timeoutMs);
    QVERIFY(m_alice->avatarHash().isEmpty());
    QVERIFY(again->memberImageView()->initialsShown());
    m_environment->clock().advance(PNPAvatarSelectViewController::finishDelayMs);
    QCOMPARE(delegate.changes, 1);
}

// Returns null if the service fails to start or no board reaches the store within the timeout.
// Otherwise it returns the menu popover opened at (900, 40).
PNPMemberMenuViewController *TestScreensMember::openTabletMemberMenuAgainstService()
{
    if (!launchAgainstService(PNPDeviceProfile::Idiom::Tablet)) {
        qWarning("%s", qPrintable(m_server->errorString()));
        return nullptr;
    }
    auto *boards = qobject_cast<PNPMemberBoardsPadViewController *>(
        showBoardsList(*m_environment, m_alice, PNPDeviceProfile::Idiom::Tablet));
    // Opening the menu before the boards are stored would leave nothing for the logout and
    // clear-data checks to see disappear.
    if (!QTest::qWaitFor([] { return !PNPBoard::findAll().isEmpty(); }, ServiceSession::timeoutMs))
        return nullptr;
    boards->showMemberMenu(900, 40);
    return qobject_cast<PNPMemberMenuViewController *>(
        m_environment->presenter()->topNavigationController()->topViewController());
}

void TestScreensMember::logOutFromTheTabletMenu()
{
    PNPMemberMenuViewController *menu = openTabletMemberMenuAgainstService();
    QVERIFY(menu);
    // Checked after the menu is open, because the keychain entry written next is what logout must
    // remove.
    REQUIRE_SECURE_STORE(*m_environment);
    m_environment->pinloom()->saveAuthorizationToKeychain();
    QVERIFY(!PNPKeychainItemWrapper(m_environment->keychainIdentifier()).secret().isEmpty());
    // Logging out empties the store and keychain, closes the popover and leaves the root at depth
    // 1.
    menu->logOut();
    QVERIFY(PNPBoard::findAll().isEmpty());
    QVERIFY(PNPMember::findAll().isEmpty());
    QVERIFY(!m_environment->pinloom()->isAuthorized());
    QVERIFY(PNPKeychainItemWrapper(m_environment->keychainIdentifier()).secret().isEmpty());
    QVERIFY(m_environment->presenter()->presentations().isEmpty());
    QCOMPARE(m_environment->presenter()->rootNavigationController()->depth(), 1);
}

void TestScreensMember::clearCachedDataFromTheTabletMenu()
{
    PNPMemberMenuViewController *menu = openTabletMemberMenuAgainstService();
    QVERIFY(menu);
    // Clearing cached data removes the stored boards and closes the menu, but keeps the
    // authorization.
    menu->clearCachedData();
    QVERIFY(PNPBoard::findAll().isEmpty());
    QVERIFY(m_environment->presenter()->presentations().isEmpty());
    QVERIFY(m_environment->pinloom()->isAuthorized()); // still signed in
}

QTEST_MAIN(TestScreensMember)
#include "tst_screens_member_e2e.moc"
