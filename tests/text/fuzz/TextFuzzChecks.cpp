/*
 * Checks the properties that the fuzz targets and the corpus replay test require of any input.
 * htmlFragmentProblem looks at each '<' in rendered HTML, matches an allowed tag exactly at that
 * offset, and keeps a stack of open element names so it can check that tags pair up and measure
 * how deep they nest. markdownProblem renders the same bytes twice, once through the text entry
 * point and once through the UTF-8 entry point, and checks both fragments. linkProblem works out
 * from the decoded path which fetch the link handler should make. It then runs the handler against
 * ImmediateController twice, once with the screen visible and once without, and finally asks the
 * action-link router about the same address.
 */
#include "TextFuzzChecks.h"

#include "PNPActionLinkRouter.h"
#include "PNPMarkdown.h"
#include "PNPPinoraLinkController.h"
#include "PNPPinoraLinkHandler.h"

#include <QList>
#include <QRegularExpression>
#include <QUrl>

using namespace Qt::StringLiterals;

// An empty definition is enough: the controller below only holds one by value and hands out its
// address.
class PNPCard { };

namespace {

// Every tag the renderer may write; addresses only with the allowed schemes, attribute values without
// quotes or angle brackets.
const QRegularExpression &allowedTag()
{
    // The alternatives are joined into one pattern, and the scanner reads its capture groups by
    // number: 1 is the slash and 2 the name of a plain tag, 3 an ordered list with a start, 4 an
    // opening link, 5 a closing link, 6 an image and 7 a rule or break. Adding an alternative that
    // has groups shifts every number after it.
    static const QRegularExpression tag(
        QStringList { uR"re(<(/?)(p|em|strong|code|pre|ul|ol|li|blockquote|h[1-6])>)re"_s,
            uR"re(<(ol) start="[0-9]+">)re"_s,
            uR"re(<(a) href="(?i:https?|ftp|mailto):[^"<>]*"(?: title="[^"<>]*")?>|(</a>))re"_s,
            uR"re((<img src="(?i:https?|ftp|mailto):[^"<>]*" alt="[^"<>]*"(?: title="[^"<>]*")? />))re"_s,
            uR"re((<hr />|<br />))re"_s }
            .join(u'|'));
    // With an invalid pattern no match would succeed, so every fragment containing markup would be
    // reported.
    Q_ASSERT(tag.isValid());
    return tag;
}

} // namespace

// Only the positions of '<' are examined. Text between tags is not looked at, so an unescaped '<'
// in text shows up as unexpected markup.
QString htmlFragmentProblem(const QString &html)
{
    // Names of the elements still open; the last one is the innermost.
    QList<QString> open;
    qsizetype deepest = 0;
    // The search resumes one character past each '<' rather than past the matched tag. Attribute
    // values cannot hold '<', so no '<' inside a tag is ever visited.
    for (qsizetype at = html.indexOf(u'<'); at >= 0; at = html.indexOf(u'<', at + 1)) {
        // The match must begin at this '<'. Without the anchor, a later allowed tag could match
        // and let a stray '<' through.
        const QRegularExpressionMatch match = allowedTag().match(
            html, at, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
        // Up to 60 characters from the offending '<' are quoted for the report.
        if (!match.hasMatch())
            return u"unexpected markup at %1: %2"_s.arg(at).arg(html.mid(at, 60));
        // Groups 6 and 7 are self-closing, so they never go on the stack.
        if (!match.captured(6).isEmpty() || !match.captured(7).isEmpty())
            continue; // images, rules and breaks hold nothing
        const bool closing = !match.captured(1).isEmpty() || !match.captured(5).isEmpty();
        // The name is taken from whichever group matched. For <ol start="3"> it comes from group 3
        // as "ol", so the plain </ol> (group 2) can close it.
        const QString name = !match.captured(5).isEmpty() ? u"a"_s
            : !match.captured(2).isEmpty()                ? match.captured(2)
            : !match.captured(3).isEmpty()                ? match.captured(3)
                                                          : match.captured(4);
        if (closing) {
            // For example, in "<em><strong></em>" the top of the stack is "strong" when </em>
            // arrives, so it is reported.
            if (open.isEmpty() || open.last() != name)
                return u"</%1> at %2 closes nothing open"_s.arg(name).arg(at);
            open.removeLast();
            continue;
        }
        open.append(name);
        // A code block is written as <pre><code>: one level of the document.
        const qsizetype depth = open.size() - open.count(u"pre"_s);
        // For <blockquote><pre><code> the stack holds three names, one of which is pre, so the
        // depth is 2.
        deepest = std::max(deepest, depth);
    }
    // Only the innermost unclosed element is named.
    if (!open.isEmpty())
        return u"<%1> left open"_s.arg(open.last());
    // Depth is judged only after the whole scan, so a pairing error is reported first when both
    // problems occur.
    if (deepest > PNPMarkdown::maximumNesting)
        return u"elements nested %1 deep"_s.arg(deepest);
    return {};
}

QString markdownProblem(QByteArrayView input)
{
    // fromUtf8 replaces broken sequences, so this path only ever sees valid text.
    const QString html = PNPMarkdown::htmlFromMarkdown(QString::fromUtf8(input));
    // The first problem found, from the text path, is returned, and the byte path is then not run.
    if (QString problem = htmlFragmentProblem(html); !problem.isEmpty())
        return problem;
    // The byte path must stand raw bytes (broken UTF-8 included) without harm, and add no markup of its
    // own to what it is given.
    return htmlFragmentProblem(QString::fromUtf8(PNPMarkdown::htmlFromMarkdownUtf8(input)));
}

namespace {

// Stands in for a screen: answers fetches at once, with a card or a failure as told.
class ImmediateController : public PNPPinoraLinkController {
public:
    // Read by visible() when the handler asks.
    bool onScreen = true;
    // Decides whether a fetch calls its completion or its error callback.
    bool fetchSucceeds = true;
    // Each fetch is recorded in the same format that linkProblem uses for its expected requests.
    QStringList requests;
    int pushes = 0;
    // Handed to completions by address; it lives as long as the controller does.
    PNPCard card;

    bool visible() const override { return onScreen; }
    // Answers before returning, so the handler's callback runs inside handlePinoraLink.
    void getCardByNumber(
        const QString &number, const QString &boardId, CardCompletion completion, CardError error) override
    {
        requests << u"number %1 board %2"_s.arg(number, boardId);
        finish(completion, error);
    }
    void getCardByShortlink(const QString &shortlink, CardCompletion completion, CardError error) override
    {
        requests << u"shortlink %1"_s.arg(shortlink);
        finish(completion, error);
    }
    void pushCardViewController(PNPCard *) override { ++pushes; }

private:
    void finish(const CardCompletion &completion, const CardError &error)
    {
        if (fetchSucceeds)
            completion(&card);
        else
            error();
    }
};

} // namespace

QString linkProblem(QByteArrayView input)
{
    const QUrl url(QString::fromUtf8(input));
    // Paths are compared after full percent-decoding, so "/c/Ab%43" counts as the short link
    // "AbC".
    const QString path = url.path(QUrl::FullyDecoded);
    // The number, the board id and the short link are captured. \z anchors at the true end, and at
    // most one trailing newline is allowed before it.
    static const QRegularExpression cardByNumber(u"^/card/[^/]*/([0-9a-f]{24})/([0-9]+)\\n?\\z"_s);
    static const QRegularExpression cardByShortlink(u"^/c/([a-zA-Z0-9]+)\\n?\\z"_s);
    const QRegularExpressionMatch number = cardByNumber.match(path);
    const QRegularExpressionMatch shortlink = cardByShortlink.match(path);
    // For example, "/card/x/0123456789abcdef01234567/42" expects "number 42 board
    // 0123456789abcdef01234567". Note that the number, group 2, is written first.
    const QStringList expectedRequests = number.hasMatch()
        ? QStringList { u"number %1 board %2"_s.arg(number.captured(2), number.captured(1)) }
        : shortlink.hasMatch() ? QStringList { u"shortlink %1"_s.arg(shortlink.captured(1)) }
                               : QStringList {};

    // The same address is tried on a visible screen and on one that is gone.
    for (const bool onScreen : { true, false }) {
        ImmediateController controller;
        controller.onScreen = onScreen;
        // The parity of the length picks success or failure, so a corpus covers both answers and
        // each input always gets the same one.
        controller.fetchSucceeds = input.size() % 2 == 0;
        const bool handled = PNPPinoraLinkHandler::handlePinoraLink(url, controller);
        if (handled != !expectedRequests.isEmpty())
            return u"path %1 handled: %2"_s.arg(path).arg(handled);
        if (controller.requests != expectedRequests)
            return u"path %1 asked for %2"_s.arg(path, controller.requests.join(u", "_s));
        // A card screen is expected only when the link was handled, the screen is visible and the
        // fetch succeeded.
        const int expectedPushes = handled && onScreen && controller.fetchSucceeds ? 1 : 0;
        if (controller.pushes != expectedPushes)
            return u"path %1 pushed %2 card screens"_s.arg(path).arg(controller.pushes);
    }

    bool selected = false;
    // The first callback records a selection; the second says no to every question about web
    // links.
    const PNPActionViewDelegate delegate { [&selected](PNPCard *) { selected = true; },
        [](const QUrl &) { return false; } };
    const bool follow = PNPActionLinkRouter::shouldFollowLink(
        url, PNPActionLinkRouter::LinkKind::Link, u"pinora.example"_s, &delegate);
    // Only pinora addresses are held to a rule here: they must not be followed, and they must be
    // reported through the selection callback.
    if (url.scheme() == "pinora"_L1 && (follow || !selected))
        return u"pinora address %1 followed or not reported"_s.arg(url.toString());
    return {};
}
