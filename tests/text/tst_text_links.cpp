// Links tapped in activity sentences: the card-address handler and the action view's follow decision.
#include "PNPActionLinkRouter.h"
#include "PNPPinoraLinkController.h"
#include "PNPPinoraLinkHandler.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Carries an identifier so a test can build a distinct card and compare pointers.
class PNPCard {
public:
    QString identifier;
};

namespace {

// A screen as the link handler sees it: it records the fetches and keeps their callbacks so that a test
// can answer them later, after changing whether the screen is visible.
class TestScreen : public PNPPinoraLinkController {
public:
    // A test may change this between handling a link and answering the fetch, since visible() is
    // read whenever the handler asks.
    bool onScreen = true;
    QStringList requests;
    // These hold only the latest fetch's callbacks; a second fetch would replace them.
    CardCompletion completion;
    CardError error;
    // Cards in the order they were pushed.
    QList<PNPCard *> pushedCards;

    bool visible() const override { return onScreen; }
    void getCardByNumber(
        const QString &number, const QString &boardId, CardCompletion completion, CardError error) override
    {
        requests << u"number:"_s + number + u" board:"_s + boardId;
        keep(std::move(completion), std::move(error));
    }
    void getCardByShortlink(const QString &shortlink, CardCompletion completion, CardError error) override
    {
        requests << u"shortlink:"_s + shortlink;
        keep(std::move(completion), std::move(error));
    }
    void pushCardViewController(PNPCard *card) override { pushedCards << card; }

private:
    // The callbacks are moved in, and they stay unanswered until a test calls them.
    void keep(CardCompletion newCompletion, CardError newError)
    {
        completion = std::move(newCompletion);
        error = std::move(newError);
    }
};

// 24 lower-case hexadecimal digits, the form that card addresses need.
const QString boardId = u"0123456789abcdef01234567"_s;

} // namespace

class tst_text_links : public QObject {
    Q_OBJECT

private slots:
    void handlerList();
    void handlePinoraLink_data();
    void handlePinoraLink();
    void fetchedCard_data();
    void fetchedCard();
    void fetchFailureIsOnlyLogged();
    void shouldFollowLink_data();
    void shouldFollowLink();
};

// The list has two entries and every call returns the same object; the addresses are compared.
void tst_text_links::handlerList()
{
    const auto &handlers = PNPPinoraLinkHandler::pinoraLinkHandlers();
    QCOMPARE(handlers.size(), 2);
    QCOMPARE(&PNPPinoraLinkHandler::pinoraLinkHandlers(), &handlers);
}

void tst_text_links::handlePinoraLink_data()
{
    QTest::addColumn<QString>("url");
    // An expected request is written in TestScreen's format, for example "number:42 board:<id>".
    QTest::addColumn<QString>("request"); // empty: the link is not handled

    const QString card = u"https://pinora.example/card/"_s;
    const QString byNumber = u"number:42 board:"_s + boardId;
    QTest::newRow("card address") << card + u"plan-the-week/"_s + boardId + u"/42"_s << byNumber;
    QTest::newRow("card address, empty name segment") << card + u"/"_s + boardId + u"/42"_s << byNumber;
    // 98765432109876543210 is larger than 2^64 (about 1.8 × 10^19), so the number must travel as
    // text.
    QTest::newRow("card address, long number") << card + u"x/"_s + boardId + u"/98765432109876543210"_s
                                               << u"number:98765432109876543210 board:"_s + boardId;
    // Query and fragment are ignored; only the path decides.
    QTest::newRow("card address with query and fragment")
        << card + u"x/"_s + boardId + u"/42?a=1#b"_s << byNumber;
    // Card addresses are recognised whatever their scheme and host.
    QTest::newRow("card address, other scheme and host")
        << u"pinora://x/card/x/"_s + boardId + u"/42"_s << byNumber;
    // The board id must be lower case and exactly 24 digits long, as the next two rows also check.
    QTest::newRow("upper-case board id") << card + u"x/"_s + boardId.toUpper() + u"/42"_s << QString();
    QTest::newRow("23-digit board id") << card + u"x/"_s + boardId.chopped(1) + u"/42"_s << QString();
    QTest::newRow("25-digit board id") << card + u"x/"_s + boardId + u"0/42"_s << QString();
    // The name segment cannot contain a slash, so this path has one segment too many.
    QTest::newRow("name with a slash") << card + u"a/b/"_s + boardId + u"/42"_s << QString();
    QTest::newRow("number not a number") << card + u"x/"_s + boardId + u"/4a"_s << QString();
    QTest::newRow("card address, trailing slash") << card + u"x/"_s + boardId + u"/42/"_s << QString();
    // A relative address with only a path is still handled.
    QTest::newRow("card address without host")
        << u"/card/x/"_s + boardId + u"/7"_s << u"number:7 board:"_s + boardId;

    QTest::newRow("short link") << u"https://pinora.example/c/AbC123"_s << u"shortlink:AbC123"_s;
    // %43 decodes to 'C' before matching.
    QTest::newRow("short link, percent-encoded") << u"https://pinora.example/c/Ab%43"_s << u"shortlink:AbC"_s;
    // Short links are taken from any host.
    QTest::newRow("short link, other host") << u"http://elsewhere.example/c/x1"_s << u"shortlink:x1"_s;
    QTest::newRow("short link, trailing slash") << u"https://pinora.example/c/AbC123/"_s << QString();
    QTest::newRow("short link, empty") << u"https://pinora.example/c/"_s << QString();
    // Short links may contain only letters and digits.
    QTest::newRow("short link with a dash") << u"https://pinora.example/c/ab-c"_s << QString();
    QTest::newRow("short link, extra segment") << u"https://pinora.example/c/abc/name"_s << QString();

    QTest::newRow("board address") << u"https://pinora.example/b/abc/board"_s << QString();
    QTest::newRow("no path") << u"https://pinora.example"_s << QString();
    QTest::newRow("mail address") << u"mailto:someone@pinora.example"_s << QString();
    // An empty QString gives an empty QUrl, which is not handled.
    QTest::newRow("empty") << QString() << QString();
}

void tst_text_links::handlePinoraLink()
{
    QFETCH(QString, url);
    QFETCH(QString, request);

    TestScreen screen;
    const bool handled = PNPPinoraLinkHandler::handlePinoraLink(QUrl(url), screen);
    QCOMPARE(handled, !request.isEmpty());
    QCOMPARE(screen.requests, request.isEmpty() ? QStringList() : QStringList { request });
    // The completion is kept but not called, so nothing can have been pushed yet.
    QVERIFY(screen.pushedCards.isEmpty()); // nothing is shown before the card arrives
}

void tst_text_links::fetchedCard_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("visibleWhenFetched");

    const QString byNumber = u"https://pinora.example/card/x/"_s + boardId + u"/3"_s;
    const QString byShortlink = u"https://pinora.example/c/abc"_s;
    QTest::newRow("by number, screen visible") << byNumber << true;
    QTest::newRow("by number, screen left") << byNumber << false;
    QTest::newRow("by short link, screen visible") << byShortlink << true;
    QTest::newRow("by short link, screen left") << byShortlink << false;
}

// Visibility is judged when the card arrives, not when the link is tapped. The screen is visible
// while the link is handled and is changed only before the completion runs.
void tst_text_links::fetchedCard()
{
    QFETCH(QString, url);
    QFETCH(bool, visibleWhenFetched);

    TestScreen screen;
    QVERIFY(PNPPinoraLinkHandler::handlePinoraLink(QUrl(url), screen));
    QVERIFY(screen.completion);
    screen.onScreen = visibleWhenFetched;
    // The card lives on the stack, and only its address is compared.
    PNPCard card { u"card"_s };
    screen.completion(&card);
    QCOMPARE(screen.pushedCards, visibleWhenFetched ? QList<PNPCard *> { &card } : QList<PNPCard *> {});
}

// An error callback and a completion without a card each log one warning and show nothing.
void tst_text_links::fetchFailureIsOnlyLogged()
{
    TestScreen screen;
    QVERIFY(PNPPinoraLinkHandler::handlePinoraLink(QUrl(u"https://pinora.example/c/abc"_s), screen));
    // Each ignoreMessage covers one message, and an expected message that never appears fails the
    // test, so one is set before each callback.
    QTest::ignoreMessage(QtWarningMsg, "couldn't get card");
    screen.error();
    QTest::ignoreMessage(QtWarningMsg, "couldn't get card");
    screen.completion(nullptr); // a success without a card is a failure too
    QVERIFY(screen.pushedCards.isEmpty());
}

namespace {

// Chooses which callbacks the test delegate gets. None passes no delegate; SelectsCards gives only
// the selection callback; AnswersYes and AnswersNo give both; AnswersYesWithoutSelecting gives
// only the question, answered yes.
enum class Delegate { None, SelectsCards, AnswersYes, AnswersNo, AnswersYesWithoutSelecting };

} // namespace

void tst_text_links::shouldFollowLink_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("plainLink");
    QTest::addColumn<QString>("webHost");
    QTest::addColumn<Delegate>("delegate");
    QTest::addColumn<bool>("follow");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<bool>("asked");

    const QString host = u"pinora.example"_s;
    const QString ownCard = u"https://pinora.example/c/abc"_s;
    // url, plain link, web host, delegate, follow, didSelectLinkWithCard called, shouldHandlePinoraLink asked
    QTest::newRow("in-app link") << u"pinora://card/1"_s << true << host << Delegate::SelectsCards << false
                                 << true << false;
    // The scheme is matched without regard to case.
    QTest::newRow("in-app link, upper-case scheme")
        << u"PINORA://card/1"_s << true << host << Delegate::SelectsCards << false << true << false;
    QTest::newRow("in-app link, no delegate")
        << u"pinora://card/1"_s << true << host << Delegate::None << false << false << false;
    // With no selection callback, a pinora address is neither followed nor reported, and the
    // question callback is not used for it.
    QTest::newRow("in-app link, delegate without the callback")
        << u"pinora://card/1"_s << true << host << Delegate::AnswersYesWithoutSelecting << false << false
        << false;
    // Links of kind Other are followed without consulting the delegate, even on the own host.
    QTest::newRow("detected phone number")
        << u"tel:+15550100"_s << false << host << Delegate::AnswersNo << true << false << false;
    QTest::newRow("own web link, detected otherwise")
        << ownCard << false << host << Delegate::AnswersNo << true << false << false;
    // A plain link to the configured host on http or https is put to the delegate, and its answer
    // decides.
    QTest::newRow("own web link, delegate says no")
        << ownCard << true << host << Delegate::AnswersNo << false << false << true;
    QTest::newRow("own web link, delegate says yes")
        << ownCard << true << host << Delegate::AnswersYes << true << false << true;
    // Scheme and host are compared without regard to case.
    QTest::newRow("own web link over http, host in capitals")
        << u"http://PINORA.example/c/abc"_s << true << host << Delegate::AnswersNo << false << false << true;
    // Without a question callback the own web link is followed without asking.
    QTest::newRow("own web link, delegate without the callback")
        << ownCard << true << host << Delegate::SelectsCards << true << false << false;
    QTest::newRow("own web link, no delegate")
        << ownCard << true << host << Delegate::None << true << false << false;
    QTest::newRow("other web host") << u"https://elsewhere.example/c/abc"_s << true << host
                                    << Delegate::AnswersNo << true << false << false;
    // Only the exact host counts; a sub-domain is treated like any other host.
    QTest::newRow("sub-domain of the web host") << u"https://api.pinora.example/c/abc"_s << true << host
                                                << Delegate::AnswersNo << true << false << false;
    // On the own host, only http and https are put to the delegate.
    QTest::newRow("own host, other scheme")
        << u"ftp://pinora.example/c/abc"_s << true << host << Delegate::AnswersNo << true << false << false;
    // With an empty web host no link counts as the own one.
    QTest::newRow("no web host configured")
        << ownCard << true << QString() << Delegate::AnswersNo << true << false << false;
}

void tst_text_links::shouldFollowLink()
{
    QFETCH(QString, url);
    QFETCH(bool, plainLink);
    QFETCH(QString, webHost);
    QFETCH(Delegate, delegate);
    QFETCH(bool, follow);
    QFETCH(bool, selected);
    QFETCH(bool, asked);

    bool wasSelected = false;
    bool wasAsked = false;
    QUrl askedUrl;
    PNPActionViewDelegate callbacks;
    if (delegate == Delegate::SelectsCards || delegate == Delegate::AnswersYes
        || delegate == Delegate::AnswersNo) {
        // Selection counts only when it comes without a card, which is what every row expecting a
        // selection requires.
        callbacks.didSelectLinkWithCard = [&](PNPCard *card) { wasSelected = card == nullptr; };
    }
    if (delegate == Delegate::AnswersYes || delegate == Delegate::AnswersNo
        || delegate == Delegate::AnswersYesWithoutSelecting) {
        // The answer is fixed at capture time: yes for AnswersYes and AnswersYesWithoutSelecting,
        // no for AnswersNo.
        callbacks.shouldHandlePinoraLink = [&, answer = delegate != Delegate::AnswersNo](const QUrl &asked) {
            askedUrl = asked;
            wasAsked = true;
            return answer;
        };
    }
    const auto kind = plainLink ? PNPActionLinkRouter::LinkKind::Link : PNPActionLinkRouter::LinkKind::Other;
    // Delegate::None passes a null pointer, not an empty delegate.
    const PNPActionViewDelegate *maybeDelegate = delegate == Delegate::None ? nullptr : &callbacks;

    QCOMPARE(PNPActionLinkRouter::shouldFollowLink(QUrl(url), kind, webHost, maybeDelegate), follow);
    QCOMPARE(wasSelected, selected);
    QCOMPARE(wasAsked, asked);
    // The delegate must be asked about the tapped address exactly as parsed.
    QCOMPARE(askedUrl, asked ? QUrl(url) : QUrl());
}

QTEST_GUILESS_MAIN(tst_text_links)
#include "tst_text_links.moc"
