// The description screen: its mode machine (appearing with and without a description, online and offline,
// Edit and Done, leaving while editing, someone else's change while the page or the editor shows), how
// the card screen stores the text it gets, and untrusted descriptions that must render inert.
#include "CardOnBoard.h"
#include "PNPBoard.h"
#include "PNPBoardMembership.h"
#include "PNPCard.h"
#include "PNPCardDescriptionViewController.h"
#include "PNPCardDescriptionViewControllerDelegate.h"
#include "PNPCardPhoneViewController.h"
#include "PNPDescriptionPageHost.h"
#include "PNPList.h"
#include "PNPManagedObjectContext.h"
#include "PNPMarkdown.h"
#include "PNPMember.h"
#include "PNPScreenContext.h"
#include "PNPUrlOpener.h"
#include "ScreenTestEnvironment.h"

#include <QRegularExpression>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {
// Every helper and test reaches the store through this; init calls it only after building a new
// ScreenTestEnvironment, so it always refers to that row's environment.
PNPManagedObjectContext *store()
{
    return PNPManagedObjectContext::current();
}

// Keeps each text the screen hands over, in call order; modes compares the whole list with
// "handedOver", so an empty list means the delegate was never called. It only records, so the
// card's description does not change when the screen hands text over.
class RecordingDescriptionDelegate : public QObject, public PNPCardDescriptionViewControllerDelegate {
public:
    QStringList texts;
    void shouldSetCardDescription(const QString &text) override { texts.append(text); }
};

// Stands in for the shared opener in pageNavigation and keeps every URL passed to it, so the test
// can tell "opened outside" from "not opened".
class RecordingUrlOpener : public PNPUrlOpener {
public:
    QList<QUrl> opened;
    void openUrl(const QUrl &url) override { opened.append(url); }
};

// Returns an empty string for zero or negative counts. The "100 KB of text" row uses 1900 copies
// of a 54-character sentence, 102,600 characters in all.
QString repeated(const QString &text, int times)
{
    QString result;
    for (int i = 0; i < times; ++i)
        result += text;
    return result;
}

// The description's part of a page: what follows the page's own markup.
QString bodyOf(const QString &page)
{
    // Everything after the marker is returned. Without the marker the result is empty, so any
    // contains check on it fails rather than matching the page's own markup.
    const QString wrapper = u"<div id=\"wrapper\">"_s;
    const qsizetype start = page.indexOf(wrapper);
    return start < 0 ? QString() : page.mid(start + wrapper.size());
}
} // namespace

class TestScreensCardDescription : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void modes_data();
    void modes();
    void cardScreenStoresTheText_data();
    void cardScreenStoresTheText();
    void pageNavigation_data();
    void pageNavigation();
    void untrustedDescriptionsRenderInert_data();
    void untrustedDescriptionsRenderInert();

private:
    PNPCardDescriptionViewController *open(bool online, const QString &description);
    void step(const QString &step);

    std::unique_ptr<ScreenTestEnvironment> m_environment;
    PNPCard *m_card = nullptr;
    PNPMember *m_member = nullptr;
    // A plain member that lives across every row, so init has to clear its list.
    RecordingDescriptionDelegate m_delegate;
    // Built by open; it holds the card and member taken from the store, so cleanup destroys it
    // before the environment.
    std::unique_ptr<PNPCardDescriptionViewController> m_screen;
};

void TestScreensCardDescription::init()
{
    m_environment = std::make_unique<ScreenTestEnvironment>();
    // The card and member come from CardOnBoard, and saving them here means each test starts with
    // no pending store changes, which cardScreenStoresTheText relies on when it checks hasChanges.
    const CardOnBoard contents(store());
    m_member = contents.member;
    m_card = contents.card;
    QVERIFY(store()->save());
    // Without this, texts handed over in an earlier row would show up in the next row's
    // "handedOver" comparison.
    m_delegate.texts.clear();
}

void TestScreensCardDescription::cleanup()
{
    m_screen.reset();
    m_environment.reset();
}

PNPCardDescriptionViewController *TestScreensCardDescription::open(bool online, const QString &description)
{
    // The second argument chooses online or offline; every call in this file keeps the first one
    // true.
    m_environment->network().set(true, online);
    // The description is stored and saved before the screen is built, so viewDidLoad already sees
    // it. The result of save is not checked here, unlike in step.
    m_card->setDescAndBadge(description);
    store()->save();
    m_screen = std::make_unique<PNPCardDescriptionViewController>(m_card, m_member);
    m_screen->setDelegate(&m_delegate);
    // Only loads the screen; appearing is a separate "appear" step, which every test here runs
    // next.
    m_screen->viewDidLoad();
    return m_screen.get();
}

// "appear", "leave", "edit"/"done" (the right button), "type:<text>", "remote:<description>" (a change
// saved elsewhere), "online".
void TestScreensCardDescription::step(const QString &step)
{
    // Each call runs both halves of an appearance, so the screen sees the will and did
    // notifications in that order.
    if (step == u"appear"_s) {
        m_screen->viewWillAppear(false);
        m_screen->viewDidAppear(false);
    } else if (step == u"leave"_s) {
        m_screen->viewWillDisappear(false);
        m_screen->viewDidDisappear(false);
    } else if (step == u"edit"_s || step == u"done"_s) {
        // Edit and Done are the same button, so both names tap it; the screen's current mode
        // decides what the tap does.
        m_screen->rightButtonTapped();
    } else if (step.startsWith(u"type:"_s)) {
        // mid(5) removes exactly "type:", so "type: New\n" types " New\n" with its leading space,
        // which is what the Edit-type-Done row expects as editor text and handed-over text.
        m_screen->editorTextEdited(step.mid(5));
    } else if (step.startsWith(u"remote:"_s)) {
        // Changes the card in the store directly, without going through the screen, as a change
        // saved elsewhere would arrive.
        m_card->setDescAndBadge(step.mid(7));
        QVERIFY(store()->save());
    } else if (step == u"online"_s) {
        m_environment->network().set(true, true);
    } else {
        QFAIL(qPrintable(u"unknown step "_s + step));
    }
}

void TestScreensCardDescription::modes_data()
{
    QTest::addColumn<bool>("online");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("editing");
    QTest::addColumn<QString>("rightButton");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("editorText");
    QTest::addColumn<QStringList>("handedOver");
    QTest::addColumn<QString>("pageShows");

    // The markup the page has to show for an empty or blank description.
    const QString noDescription = u"<span id=\"no-description-warning\">No description</span>"_s;
    QTest::newRow("online, empty: the editor")
        << true << u""_s << QStringList { u"appear"_s } << true << u"Done"_s << true << u""_s
        << QStringList {} << noDescription;
    // The editor keeps the blank text exactly as it was stored, even though the page treats it as
    // empty.
    QTest::newRow("online, white space counts as empty")
        << true << u" \n "_s << QStringList { u"appear"_s } << true << u"Done"_s << true << u" \n "_s
        << QStringList {} << noDescription;
    QTest::newRow("online, a description: the page")
        << true << u"**Plan**"_s << QStringList { u"appear"_s } << false << u"Edit"_s << true << u"**Plan**"_s
        << QStringList {} << u"<strong>Plan</strong>"_s;
    // The page still shows "Old" after Done because the recording delegate never writes the
    // handed-over text back to the card.
    QTest::newRow("Edit, type, Done hands the text over")
        << true << u"Old"_s << QStringList { u"appear"_s, u"edit"_s, u"type: New\n"_s, u"done"_s } << false
        << u"Edit"_s << true << u" New\n"_s << QStringList { u" New\n"_s } << u"Old"_s;
    QTest::newRow("leaving while editing hands the text over")
        << true << u"Old"_s << QStringList { u"appear"_s, u"edit"_s, u"type:Changed"_s, u"leave"_s } << true
        << u"Done"_s << true << u"Changed"_s << QStringList { u"Changed"_s } << u"Old"_s;
    QTest::newRow("leaving the page hands nothing over")
        << true << u"Old"_s << QStringList { u"appear"_s, u"leave"_s } << false << u"Edit"_s << true
        << u"Old"_s << QStringList {} << u"Old"_s;
    QTest::newRow("offline: Edit does nothing")
        << false << u"Old"_s << QStringList { u"appear"_s, u"edit"_s } << false << u"Edit"_s << false
        << u"Old"_s << QStringList {} << u"Old"_s;
    // Offline, Done is disabled, so the "done" step does nothing and the screen stays in the
    // editor; the draft is handed over only when the screen leaves.
    QTest::newRow("offline, empty: the editor, handed over on leaving")
        << false << u""_s << QStringList { u"appear"_s, u"type:Draft"_s, u"done"_s, u"leave"_s } << true
        << u"Done"_s << false << u"Draft"_s << QStringList { u"Draft"_s } << noDescription;
    // Going online after the screen has appeared is enough to enable Edit; no new appearance is
    // needed.
    QTest::newRow("back online: Edit works")
        << false << u"Old"_s << QStringList { u"appear"_s, u"online"_s, u"edit"_s } << true << u"Done"_s
        << true << u"Old"_s << QStringList {} << u"Old"_s;
    QTest::newRow("someone else's change shows on the page at once")
        << true << u"Old"_s << QStringList { u"appear"_s, u"remote:Theirs"_s } << false << u"Edit"_s << true
        << u"Theirs"_s << QStringList {} << u"Theirs"_s;
    // A remote change arriving while the editor is open hands nothing over and leaves both the
    // typed text and the page as they were.
    QTest::newRow("someone else's change keeps the text being edited")
        << true << u"Old"_s << QStringList { u"appear"_s, u"edit"_s, u"type:Mine"_s, u"remote:Theirs"_s }
        << true << u"Done"_s << true << u"Mine"_s << QStringList {} << u"Old"_s;
    // On Done the editor's text is handed over, and the page then shows the card's current
    // description, the remote "Theirs".
    QTest::newRow("the member's text wins on Done; the page then shows the card")
        << true << u"Old"_s
        << QStringList { u"appear"_s, u"edit"_s, u"type:Mine"_s, u"remote:Theirs"_s, u"done"_s } << false
        << u"Edit"_s << true << u"Mine"_s << QStringList { u"Mine"_s } << u"Theirs"_s;
}

void TestScreensCardDescription::modes()
{
    QFETCH(bool, online);
    QFETCH(QString, description);
    QFETCH(QStringList, steps);

    open(online, description);
    // Steps run in the order the row lists them; every expectation below describes the state after
    // the last one.
    for (const QString &each : std::as_const(steps))
        step(each);

    QTEST(m_screen->isEditingDescription(), "editing");
    QTEST(m_screen->rightButtonTitle(), "rightButton");
    QTEST(m_screen->isRightButtonEnabled(), "enabled");
    QTEST(m_screen->editorText(), "editorText");
    QTEST(m_delegate.texts, "handedOver");
    QFETCH(QString, pageShows);
    // The expected markup is looked for only in the description's part of the page. On failure the
    // whole page is printed.
    QVERIFY2(bodyOf(m_screen->page()->html()).contains(pageShows), qPrintable(m_screen->page()->html()));
    // Checked on the whole page, since bodyOf drops everything up to the wrapper.
    QVERIFY(m_screen->page()->html().contains(u"<body class=\"full-screen\""_s));
}

void TestScreensCardDescription::cardScreenStoresTheText_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");

    // The card screen stores the text exactly as typed, including leading spaces and the trailing
    // newline; only text that is all white space becomes empty.
    QTest::newRow("kept as typed") << u"Old"_s << u"  New\n"_s << u"  New\n"_s;
    QTest::newRow("white space becomes empty") << u"Old"_s << u" \n\t"_s << u""_s;
}

void TestScreensCardDescription::cardScreenStoresTheText()
{
    QFETCH(QString, before);
    QFETCH(QString, typed);

    m_environment->network().set(true, true);
    m_card->setDescAndBadge(before);
    QVERIFY(store()->save());
    // The card screen receives the delegate call directly, with no description screen in between;
    // viewDidLoad runs first.
    PNPCardPhoneViewController cardScreen(m_card, m_member);
    cardScreen.viewDidLoad();
    cardScreen.shouldSetCardDescription(typed);

    QTEST(m_card->desc(), "stored");
    // No pending changes after the call means the card screen saved the store itself.
    QVERIFY(!store()->hasChanges());
}

void TestScreensCardDescription::pageNavigation_data()
{
    QTest::addColumn<QUrl>("url");
    QTest::addColumn<bool>("linkTap");
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<bool>("openedOutside");

    // A tapped https link is passed to the opener and is not loaded in the page. The page's own
    // qrc address loads without opening anything, and the show_description address is neither
    // loaded nor opened.
    QTest::newRow("a tapped link opens outside") << QUrl(u"https://example.com/a"_s) << true << false << true;
    QTest::newRow("the page itself loads") << QUrl(u"qrc:/pinloom/text/"_s) << false << true << false;
    QTest::newRow("show_description is not loaded")
        << QUrl(u"pinora://show_description"_s) << false << false << false;
}

void TestScreensCardDescription::pageNavigation()
{
    QFETCH(QUrl, url);
    QFETCH(bool, linkTap);

    RecordingUrlOpener opener;
    // std::exchange installs the recorder and keeps the previous opener. The previous one is put
    // back before any check runs, because a failing QTEST returns at once and would otherwise
    // leave the shared context pointing at a recorder that dies when this function ends.
    PNPUrlOpener *previous = std::exchange(PNPScreenContext::shared().urlOpener, &opener);
    PNPDescriptionPageHost page;
    const bool loaded = page.acceptsNavigation(url, linkTap);
    PNPScreenContext::shared().urlOpener = previous;

    QTEST(loaded, "loaded");
    QFETCH(bool, openedOutside);
    QCOMPARE(opener.opened, openedOutside ? QList<QUrl> { url } : QList<QUrl> {});
}

void TestScreensCardDescription::untrustedDescriptionsRenderInert_data()
{
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("shownText");

    // Raw HTML has to come out escaped, so "&lt;script&gt;" is what the body must contain.
    QTest::newRow("raw HTML")
        << u"<script>window.ran = 1</script>\n\n<img src=x onerror=\"window.ran = 1\">"_s
        << u"&lt;script&gt;"_s;
    QTest::newRow("inline HTML") << u"Hi <b onmouseover=\"window.ran = 1\">there</b>"_s << u"&lt;b "_s;
    // The link text "click" has to survive while each javascript target is dropped, including the
    // mixed-case form written with the &colon; entity.
    QTest::newRow("javascript: links")
        << u"[click](javascript:window.ran=1) <javascript:window.ran=1> [x](JaVaScRiPt&colon;1)"_s
        << u"click"_s;
    QTest::newRow("100 KB of text") << repeated(u"Lorem ipsum dolor sit amet, *consectetur* adipiscing. "_s,
        1900) << u"<em>consectetur</em>"_s;
    QString lists;
    // Each line is indented two spaces more than the one before: depth 0 has none and depth 499
    // has 998 spaces, so the list nests 500 deep.
    for (int depth = 0; depth < 500; ++depth)
        lists += QString(depth * 2, u' ') + u"- level "_s + QString::number(depth) + u'\n';
    // "level 499" must still appear, so text past the nesting limit is kept even though the number
    // of <ul> elements is capped.
    QTest::newRow("500 nested lists") << lists << u"level 499"_s;
}

void TestScreensCardDescription::untrustedDescriptionsRenderInert()
{
    QFETCH(QString, description);

    open(true, description);
    step(u"appear"_s);
    const QString body = bodyOf(m_screen->page()->html());

    QFETCH(QString, shownText);
    QVERIFY(body.contains(shownText));
    // Matches any opening tag of an active element, any on... attribute inside a tag, or an href
    // that starts with something other than http, https, mailto or ftp. Case-insensitive, so forms
    // such as "JaVaScRiPt" are caught too. It is static, so it is compiled once for all rows.
    static const QRegularExpression activeMarkup(
        u"<(script|img|iframe|object|embed|style|link|meta|form)\\b|<[^>]*\\son\\w+\\s*=|href=\"(?!https?:|mailto:|ftp:)"_s,
        QRegularExpression::CaseInsensitiveOption);
    // On failure the message shows the markup that matched.
    QVERIFY2(!activeMarkup.match(body).hasMatch(), qPrintable(activeMarkup.match(body).captured()));
    // Each nesting level opens one <ul>, so this count bounds how deep the rendered lists go.
    QVERIFY(body.count(u"<ul>"_s) <= PNPMarkdown::maximumNesting);
    // Every row has a non-empty description, so the screen has to show the page rather than the
    // editor.
    QVERIFY(!m_screen->isEditingDescription());
}

QTEST_MAIN(TestScreensCardDescription)
#include "tst_screens_card_description.moc"
