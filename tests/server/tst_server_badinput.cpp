// Bad input gets a 4xx and changes nothing: malformed bodies, wrong types, oversized
// uploads, unknown values, and SQL metacharacters in every parameter.
#include "PinoraServerProcess.h"
#include "ServerTestClient.h"
#include "ServerTestData.h"

#include <QBuffer>
#include <QImage>
#include <QJsonArray>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace ServerTestData;

namespace {

// Used both ways: raw inside form fields and JSON texts, and percent-encoded as the {injection}
// placeholder. Paths and bodies therefore carry it as one encoded segment, and a form decoder
// turns it back into the raw string.
const QString injection = u"x' OR '1'='1'; DROP TABLE cards; --"_s;

// QUrl::toPercentEncoding encodes the UTF-8 bytes of everything but unreserved characters, so the
// result is plain ASCII and fromLatin1 cannot alter it. For example, "a b'" becomes "a%20b%27".
QString encoded(const QString &text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

} // namespace

// All slots share one server process and one logged-in client made in initTestCase. Most cases
// take a snapshot before and after the request and compare the two, so state left by one slot
// becomes the baseline of the next.
class ServerBadInputTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void refusedAndUnchanged_data();
    void refusedAndUnchanged();
    void injectionInEveryQueryParameter_data();
    void injectionInEveryQueryParameter();
    void freeTextIsStoredAsText_data();
    void freeTextIsStoredAsText();
    void unknownFieldsAreIgnored();
    void oversizedUploads();
    void filesOnlyByTheirKeys_data();
    void filesOnlyByTheirKeys();

private:
    // Replaces each "{key}" with its value from m_ids; a placeholder with no matching key stays in
    // the text as written.
    QString fill(QString text) const;
    // Concatenated raw bodies, compared byte for byte, so the board, its actions, the card and the
    // notifications must serialise identically when nothing has changed.
    QByteArray snapshot() const;

    std::unique_ptr<PinoraServerProcess> m_server;
    std::unique_ptr<ServerTestClient> m_alice;
    // Placeholder names used by fill, mapped to ids read from the seeded demo data.
    QHash<QString, QString> m_ids;
};

// The seeded data must hold the named board, that card with at least one checklist item, one
// notification and another board with a list. Every lookup below takes first() and would otherwise
// have nothing to read.
void ServerBadInputTest::initTestCase()
{
    PinoraServerProcess::Options options;
    // 200 * 1024 = 204800 bytes, the boundary that oversizedUploads probes from both sides.
    options.maxUploadBytes = 200 * 1024;
    m_server = std::make_unique<PinoraServerProcess>(options);
    // A failure here stops the whole test, since no other slot can run without the server.
    QVERIFY2(m_server->isRunning(), qPrintable(m_server->errorString()));
    m_alice = std::make_unique<ServerTestClient>(*m_server, m_server->logInDemo(u"alice"_s));
    const QString board = boardId(*m_alice, u"Product Roadmap"_s);
    const QJsonObject content = m_alice->get(boardPath(board)).object();
    const QJsonObject card = named(content.value(u"cards"_s).toArray(), u"Redesign the onboarding flow"_s);
    // checklists=all is needed because the card reply carries no checklists otherwise.
    const QJsonObject checklist
        = m_alice->get(u"/cards/%1?checklists=all"_s.arg(card.value(u"id"_s).toString()))
              .object()
              .value(u"checklists"_s)
              .toArray()
              .first()
              .toObject();
    // "otherList" comes from a different board, so that moving the card there is a cross-board
    // case. "injection" is stored already encoded, so fill inserts it as a single path segment or
    // form value.
    m_ids = { { u"board"_s, board }, { u"card"_s, card.value(u"id"_s).toString() },
        { u"list"_s, card.value(u"idList"_s).toString() },
        { u"checklist"_s, checklist.value(u"id"_s).toString() },
        { u"item"_s,
            checklist.value(u"checkItems"_s).toArray().first().toObject().value(u"id"_s).toString() },
        { u"me"_s, memberId(*m_alice) },
        { u"notification"_s,
            m_alice->get(u"/members/me/notifications?limit=1"_s)
                .array()
                .first()
                .toObject()
                .value(u"id"_s)
                .toString() },
        { u"otherList"_s,
            m_alice->get(boardPath(boardId(*m_alice, u"Alice's Private Plans"_s)))
                .object()
                .value(u"lists"_s)
                .toArray()
                .first()
                .toObject()
                .value(u"id"_s)
                .toString() },
        { u"injection"_s, encoded(injection) } };
}

// For example, "/cards/{card}/checklist/{checklist}" gets both ids substituted in one call, one
// key per pass.
QString ServerBadInputTest::fill(QString text) const
{
    for (auto it = m_ids.constBegin(); it != m_ids.constEnd(); ++it)
        text.replace(u'{' + it.key() + u'}', it.value());
    return text;
}

// Reading notifications must not itself mark anything as read. Otherwise two snapshots with no
// request between them would differ.
QByteArray ServerBadInputTest::snapshot() const
{
    const QString board = m_ids.value(u"board"_s);
    // Limits of 50 are meant to take in recent actions and notifications, so a stray write shows
    // up in the bytes.
    return m_alice->get(boardPath(board)).body
        + m_alice->get(u"/boards/%1/actions?limit=50"_s.arg(board)).body
        + m_alice->get(u"/cards/%1?checklists=all"_s.arg(m_ids.value(u"card"_s))).body
        + m_alice->get(u"/members/me/notifications?limit=50"_s).body;
}

void ServerBadInputTest::refusedAndUnchanged_data()
{
    // Every row names the expected status exactly, not merely any 4xx.
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("status");
    const QByteArray form = "application/x-www-form-urlencoded";
    const QByteArray json = "application/json";
    // Paths and bodies may hold {placeholders}, which are filled only when the row runs, after
    // initTestCase has set the ids.
    const auto row = [](const char *name, const QByteArray &method, const QString &path,
                         const QByteArray &type, const QByteArray &body,
                         int status) { QTest::newRow(name) << method << path << type << body << status; };
    // The closing brace is missing, so the body is not parseable JSON.
    row("malformed JSON comment", "POST", u"/cards/{card}/actions/comments"_s, json, "{\"text\": \"hi\"",
        400);
    row("JSON array body", "POST", u"/cards/{card}/actions/comments"_s, json, "[\"text\"]", 400);
    // Well-formed JSON where "text" is an object rather than a string.
    row("JSON object as text", "POST", u"/cards/{card}/actions/comments"_s, json, "{\"text\":{\"a\":1}}",
        400);
    // Text made only of spaces counts as empty.
    row("empty comment", "POST", u"/cards/{card}/actions/comments"_s, json, "{\"text\":\"   \"}", 400);
    // The expected status is 415, not 400, because the content type is the problem rather than the
    // body.
    row("unsupported media type", "PUT", u"/cards/{card}"_s, "text/xml", "<name>x</name>", 415);
    // The boundary opens but the body never closes it.
    row("broken multipart", "POST", u"/cards/{card}/attachments"_s, "multipart/form-data; boundary=zzz",
        "--zzz\r\nnothing", 400);
    row("no file part", "POST", u"/cards/{card}/attachments"_s, "multipart/form-data; boundary=zzz",
        "--zzz\r\nContent-Disposition: form-data; name=\"other\"\r\n\r\nx\r\n--zzz--\r\n", 400);
    row("position not a number", "PUT", u"/cards/{card}"_s, form, "pos=abc", 400);
    row("negative position", "PUT", u"/cards/{card}"_s, form, "pos=-5", 400);
    row("infinite position", "PUT", u"/cards/{card}"_s, form, "pos=inf", 400);
    row("closed neither 1 nor 0", "PUT", u"/cards/{card}"_s, form, "closed=maybe", 400);
    row("due not a date", "PUT", u"/cards/{card}"_s, form, "due=tomorrow", 400);
    row("empty card name", "PUT", u"/cards/{card}"_s, form, "name=", 400);
    // Twenty thousand characters, well past any sensible name length.
    row("huge card name", "PUT", u"/cards/{card}"_s, form, "name=" + QByteArray(20000, 'n'), 400);
    row("list of another board", "PUT", u"/cards/{card}"_s, form, "idList={otherList}", 400);
    // A well-formed 24-hex id that names no attachment of this card.
    row("cover of no attachment", "PUT", u"/cards/{card}"_s, form,
        "idAttachmentCover=0123456789abcdef01234567", 400);
    // %2F decodes to "/", so the server sees the key prefs/permissionLevel.
    row("unknown visibility", "PUT", u"/boards/{board}"_s, form, "prefs%2FpermissionLevel=everyone", 400);
    row("unknown comment setting", "PUT", u"/boards/{board}"_s, form, "prefs%2Fcomments=friends", 400);
    row("unknown label colour", "POST", u"/cards/{card}/labels"_s, json, "{\"value\":\"pink\"}", 400);
    row("unknown check state", "PUT", u"/cards/{card}/checklist/{checklist}/checkItem/{item}"_s, form,
        "state=done", 400);
    row("unknown role", "PUT", u"/boards/{board}/members/{me}"_s, form, "type=owner", 400);
    row("invitation without address", "PUT", u"/boards/{board}/members"_s, form, "email=not-an-address", 400);
    row("unread neither true nor false", "PUT", u"/notifications/{notification}"_s, json,
        "{\"unread\":\"perhaps\"}", 400);
    // Injected ids in a resource path are looked up and not found, giving 404. The same values in
    // a body, or in the device path, are expected to give 400.
    row("injection as board id", "GET", u"/boards/{injection}"_s, {}, {}, 404);
    row("injection as card id", "PUT", u"/cards/{injection}"_s, form, "name=x", 404);
    row("injection as list id", "POST", u"/lists/{injection}/cards"_s, form, "name=x", 404);
    row("injection as member id", "GET", u"/members/{injection}"_s, {}, {}, 404);
    row("injection as checklist id", "PUT", u"/checklists/{injection}"_s, form, "name=x", 404);
    row("injection as card number", "GET", u"/boards/{board}/cards/{injection}"_s, {}, {}, 404);
    row("injection as label colour", "DELETE", u"/cards/{card}/labels/{injection}"_s, {}, {}, 404);
    row("injection as device token", "PUT", u"/devices/{injection}"_s, form, "type=iOS", 400);
    row("injection as list in body", "PUT", u"/cards/{card}"_s, form, "idList={injection}", 400);
    // This body is raw JSON that uses no placeholder, so the quote characters arrive unencoded.
    row("injection as card member", "POST", u"/cards/{card}/members"_s, json, "{\"value\":\"' OR 1=1 --\"}",
        400);
    row("injection as member in body", "PUT", u"/boards/{board}/members/{me}"_s, form, "idMember={injection}",
        400);
    row("injection as checklist in body", "PUT", u"/cards/{card}/checklist/{checklist}/checkItem/{item}"_s,
        form, "idChecklist={injection}", 400);
    row("injection as organization", "PUT", u"/boards/{board}"_s, form, "idOrganization={injection}", 400);
    row("injection as preference", "PUT", u"/boards/{board}"_s, form, "prefs%2Fvoting={injection}", 400);
    row("injection as position", "PUT", u"/cards/{card}"_s, form, "pos={injection}", 400);
    row("injection as due date", "PUT", u"/cards/{card}"_s, form, "due={injection}", 400);
}

// The request goes out with placeholders filled in both path and body. The test then checks the
// exact status and that the snapshot is unchanged byte for byte.
void ServerBadInputTest::refusedAndUnchanged()
{
    QFETCH(QByteArray, method);
    QFETCH(QString, path);
    QFETCH(QByteArray, contentType);
    QFETCH(QByteArray, body);
    QFETCH(int, status);
    const QByteArray before = snapshot();
    // The body round-trips through QString only so that fill can work on it. All bodies here are
    // ASCII, so nothing else changes.
    const HttpAnswer answer = m_alice->send(
        method, m_alice->apiUrl(fill(path)), contentType, fill(QString::fromUtf8(body)).toUtf8(), true);
    // On failure, the server's reply body is shown as the message.
    QVERIFY2(answer.status == status, answer.body.constData());
    QCOMPARE(snapshot(), before);
}

// Every read-side query parameter gets the encoded injection. Each must be refused with a JSON
// error rather than ignored or passed through.
void ServerBadInputTest::injectionInEveryQueryParameter_data()
{
    QTest::addColumn<QString>("path");
    // Row names are the unfilled paths, so a failing row reads as its parameter.
    for (const QString &path :
        { u"/boards/{board}?lists={injection}"_s, u"/boards/{board}?cards={injection}"_s,
            u"/boards/{board}?fields={injection}"_s, u"/boards/{board}?card_fields={injection}"_s,
            u"/boards/{board}?members={injection}"_s, u"/boards/{board}?member_fields={injection}"_s,
            u"/boards/{board}?card_attachments={injection}"_s, u"/boards/{board}?organization={injection}"_s,
            u"/boards/{board}?organization_fields={injection}"_s,
            u"/boards/{board}?organization_memberships={injection}"_s,
            u"/boards/{board}?actions={injection}"_s, u"/boards/{board}/actions?filter={injection}"_s,
            u"/boards/{board}/actions?limit={injection}"_s, u"/boards/{board}/actions?before={injection}"_s,
            u"/boards/{board}/cards?filter={injection}"_s, u"/boards/{board}/cards?fields={injection}"_s,
            u"/boards/{board}/lists?filter={injection}"_s, u"/boards/{board}/lists?fields={injection}"_s,
            u"/members/me/boards?filter={injection}"_s, u"/members/me/boards?actions={injection}"_s,
            u"/members/me/boards?actions_limit={injection}"_s, u"/members/me/boards?fields={injection}"_s,
            u"/members/me?fields={injection}"_s, u"/members/me?organizations={injection}"_s,
            u"/members/me?organization_fields={injection}"_s,
            u"/members/me/notifications?filter={injection}"_s,
            u"/members/me/notifications?limit={injection}"_s, u"/cards/{card}?checklists={injection}"_s,
            u"/cards/{card}?fields={injection}"_s, u"/cards/{card}?actions={injection}"_s,
            u"/cards/{card}?actions_limit={injection}"_s, u"/cards/{card}/actions?filter={injection}"_s,
            u"/cards/{card}/actions?before={injection}"_s, u"/search/members?query=a&idBoard={injection}"_s,
            u"/search/members?query=a&limit={injection}"_s })
        QTest::newRow(qPrintable(path)) << path;
}

void ServerBadInputTest::injectionInEveryQueryParameter()
{
    QFETCH(QString, path);
    const QByteArray before = snapshot();
    const HttpAnswer answer = m_alice->get(fill(path));
    QVERIFY2(answer.status == 400, answer.body.constData());
    // The refusal must come as a JSON error body, not plain text.
    QVERIFY(answer.isJson());
    QCOMPARE(snapshot(), before);
}

// Each text must come back exactly as sent, through card fields, comments and search.
void ServerBadInputTest::freeTextIsStoredAsText_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("SQL") << injection;
    QTest::newRow("quotes and wildcards") << u"100% \"done\" _ \\ ;"_s;
    QTest::newRow("markup") << u"<script>alert(1)</script>"_s;
    QTest::newRow("unicode") << u"Straße ✓ 🚀"_s;
}

void ServerBadInputTest::freeTextIsStoredAsText()
{
    QFETCH(QString, text);
    const QString list = m_ids.value(u"list"_s);
    // Name and description take the same text, so both fields go through the form path.
    const HttpAnswer created
        = m_alice->postForm(u"/lists/%1/cards"_s.arg(list), { { u"name"_s, text }, { u"desc"_s, text } });
    QCOMPARE(created.status, 200);
    const QString id = created.object().value(u"id"_s).toString();
    QCOMPARE(m_alice->get(u"/cards/"_s + id).object().value(u"name"_s).toString(), text);
    // The comment reply echoes its text under data.text, which must match the input verbatim.
    QCOMPARE(m_alice->postJson(u"/cards/%1/actions/comments"_s.arg(id), { { u"text"_s, text } })
                 .object()
                 .value(u"data"_s)
                 .toObject()
                 .value(u"text"_s)
                 .toString(),
        text);
    // Search is only required to answer 200. The text goes in percent-encoded so that "%", "&" and
    // "#" reach the server as data.
    QCOMPARE(m_alice->get(u"/search/members?query=%1&limit=5"_s.arg(encoded(text))).status, 200);
    // The board still listing more than five cards shows its card rows survived the SQL row.
    QVERIFY(m_alice->get(boardPath(m_ids.value(u"board"_s))).object().value(u"cards"_s).toArray().size() > 5);
    // Deleting the card returns the board to its earlier content before the next row and later
    // slots.
    QCOMPARE(m_alice->del(u"/cards/"_s + id).status, 200);
}

// Read-only or unknown fields, including idBoard with the injection, must be dropped silently with
// 200 and no change to the card.
void ServerBadInputTest::unknownFieldsAreIgnored()
{
    const QString card = m_ids.value(u"card"_s);
    const QJsonObject before = m_alice->get(u"/cards/"_s + card).object();
    const HttpAnswer answer = m_alice->putForm(u"/cards/"_s + card,
        { { u"dateNewestAction"_s, u"2013-06-01 14:30:00 +0000"_s }, { u"coverAttachment"_s, u"abc"_s },
            { u"badgesViewingMemberVoted"_s, u"1"_s }, { u"url"_s, u"http://evil.example.com"_s },
            { u"idBoard"_s, injection } });
    QCOMPARE(answer.status, 200);
    // The reply must equal the card as read before the update, so none of the five fields took
    // effect.
    QCOMPARE(answer.object(), before);
    // An empty update is also accepted and changes nothing.
    QCOMPARE(m_alice->putForm(u"/cards/"_s + card, {}).object(), before);
}

// Uploads over the configured limit, or with bad image content, are refused without any trace in
// the snapshot.
void ServerBadInputTest::oversizedUploads()
{
    const QString card = m_ids.value(u"card"_s);
    const QByteArray before = snapshot();
    // One byte over the 204800-byte limit is enough for 413.
    QCOMPARE(m_alice
                 ->postFile(u"/cards/%1/attachments"_s.arg(card), QByteArray(200 * 1024 + 1, 'x'),
                     "image/jpeg", u"big.jpg"_s)
                 .status,
        413);
    QCOMPARE(m_alice
                 ->postFile(u"/cards/%1/attachments"_s.arg(card), QByteArray(1024 * 1024, 'x'), "image/jpeg",
                     u"bigger.jpg"_s)
                 .status,
        413);
    // Five thousand 'x' bytes labelled as JPEG do not decode as an avatar image, so the expected
    // status is 400.
    QCOMPARE(m_alice
                 ->postFile(u"/member/%1/avatar"_s.arg(m_ids.value(u"me"_s)), QByteArray(5000, 'x'),
                     "image/jpeg", {})
                 .status,
        400); // not a picture
    // On attachments, the same kind of mismatch between label and content gives 415 instead.
    QCOMPARE(
        m_alice->postFile(u"/cards/%1/attachments"_s.arg(card), "not a picture", "image/jpeg", u"a.jpg"_s)
            .status,
        415);
    // A few kilobytes that claim 29 million pixels are refused before they are decoded.
    QImage huge(5400, 5400, QImage::Format_Mono);
    // Filling with 0 gives uniform pixels, which PNG compresses to a small file despite 5400 ×
    // 5400 = 29,160,000 pixels.
    huge.fill(0);
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    huge.save(&png, "PNG");
    QCOMPARE(m_alice->postFile(u"/cards/%1/attachments"_s.arg(card), png.data(), "image/png", u"huge.png"_s)
                 .status,
        400);
    // None of the five refused uploads may have added an attachment or an action.
    QCOMPARE(snapshot(), before);
    // Up to the limit is taken.
    QCOMPARE(m_alice
                 ->postFile(u"/cards/%1/attachments"_s.arg(card), QByteArray(200 * 1024, 'x'),
                     "application/octet-stream", u"limit.bin"_s)
                 .status,
        200);
    // A file name with a path is kept as a name only.
    const HttpAnswer stored
        = m_alice->postFile(u"/cards/%1/attachments"_s.arg(card), "text", "text/html", u"../../etc/passwd"_s);
    // The reply is the card's attachment array, with the new attachment last.
    QCOMPARE(stored.status, 200);
    const QJsonObject attachment = stored.array().last().toObject();
    // Only the last path component may survive as the stored name.
    QVERIFY(!attachment.value(u"name"_s).toString().contains(u'/'));
    // A declared text/html is stored as application/octet-stream.
    QCOMPARE(attachment.value(u"mimeType"_s).toString(), u"application/octet-stream"_s);
    // The URL is absolute as the server gives it, so it is used without apiUrl.
    const HttpAnswer served
        = m_alice->send("GET", QUrl(attachment.value(u"url"_s).toString()), {}, {}, false);
    QCOMPARE(served.status, 200);
    // The served type matches the stored one, not the type declared at upload.
    QCOMPARE(served.contentType, QByteArray("application/octet-stream"));
}

// Stored files are reachable only by their generated key. Traversal, a bare data-file name and a
// well-formed but unknown 32-hex key all get 404.
void ServerBadInputTest::filesOnlyByTheirKeys_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("parent directories") << u"/files/..%2F..%2Fpinora.sqlite/x"_s;
    QTest::newRow("data file") << u"/files/pinora.sqlite/x"_s;
    QTest::newRow("unknown key") << u"/files/0123456789abcdef0123456789abcdef/x"_s;
    QTest::newRow("avatar with path") << u"/avatars/..%2F..%2Fpinora.sqlite/170.png"_s;
}

void ServerBadInputTest::filesOnlyByTheirKeys()
{
    QFETCH(QString, path);
    // The path is appended to the base URL as written, so the %2F sequences reach the server still
    // encoded. StrictMode makes QUrl reject malformed input rather than correct it.
    QCOMPARE(
        m_alice->send("GET", QUrl(m_server->baseUrl().toString() + path, QUrl::StrictMode), {}, {}, false)
            .status,
        404);
}

// Slots run in declaration order, with initTestCase first and each data row as its own run.
QTEST_GUILESS_MAIN(ServerBadInputTest)
#include "tst_server_badinput.moc"
