// Parsing rules of the service, checked without a running server: form and query
// decoding, multipart bodies, date texts, identifiers, password hashes and routes; and the
// bounds of the remembered results of idempotent requests, on a data file of their own.
#include "ApiRequest.h"
#include "Database.h"
#include "FormBody.h"
#include "GrantStore.h"
#include "IdempotentResults.h"
#include "Identifiers.h"
#include "MultipartBody.h"
#include "PasswordHasher.h"
#include "Router.h"
#include "Schema.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

class ServerUnitsTest : public QObject {
    Q_OBJECT

private slots:
    void formBody_data();
    void formBody();
    void queryOfTarget();
    void multipart_data();
    void multipart();
    void dates_data();
    void dates();
    void identifiers();
    void passwordHashes();
    void routes();
    void idempotentResultsAreBounded();
    void signInStateIsBounded();
};

// Each row gives one encoded body, plus one key that must be present in the parsed fields with the
// decoded value shown.
void ServerUnitsTest::formBody_data()
{
    QTest::addColumn<QByteArray>("encoded");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::newRow("escaped key") << QByteArray("prefs%2FpermissionLevel=org") << u"prefs/permissionLevel"_s
                                 << u"org"_s;
    QTest::newRow("plus is a space") << QByteArray("name=a+b") << u"name"_s << u"a b"_s;
    QTest::newRow("escaped plus") << QByteArray("name=a%2Bb") << u"name"_s << u"a+b"_s;
    // An earlier empty "fields" is replaced by the later pair with the same key.
    QTest::newRow("last pair wins") << QByteArray("fields=&fields=badges,closed") << u"fields"_s
                                    << u"badges,closed"_s;
    QTest::newRow("semicolon separator") << QByteArray("a=1;b=2") << u"b"_s << u"2"_s;
    // The key must exist even though its value is empty; QCOMPARE treats this empty value and the
    // null QString as equal.
    QTest::newRow("empty value") << QByteArray("due=") << u"due"_s << QString();
    QTest::newRow("UTF-8") << QByteArray("name=Stra%C3%9Fe") << u"name"_s << u"Straße"_s;
    QTest::newRow("equals in value") << QByteArray("return_url=http://h/x?a=b") << u"return_url"_s
                                     << u"http://h/x?a=b"_s;
}

void ServerUnitsTest::formBody()
{
    QFETCH(QByteArray, encoded);
    QFETCH(QString, key);
    QFETCH(QString, value);
    const auto fields = FormBody::parse(encoded);
    // Presence is checked on its own because value() of a missing key also returns an empty
    // string, which would let the "empty value" row pass without the key.
    QVERIFY(fields.contains(key));
    QCOMPARE(fields.value(key), value);
}

void ServerUnitsTest::queryOfTarget()
{
    const ApiRequest request = ApiRequest::make(
        ApiRequest::Method::Get, "/1/members/me/boards?filter=open%2Cpinned&actions=a%3Ab", {}, {});
    // The leading slash yields no empty first segment, and the query is not part of the last
    // segment.
    QCOMPARE(request.segments(), (QStringList { u"1"_s, u"members"_s, u"me"_s, u"boards"_s }));
    QCOMPARE(request.queryValue(u"filter"_s), u"open,pinned"_s);
    QCOMPARE(request.queryValue(u"actions"_s), u"a:b"_s);
}

void ServerUnitsTest::multipart_data()
{
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("valid");
    // One complete file part, not yet closed; each row appends its own closing delimiter or none.
    const QByteArray part
        = "--b1\r\nContent-Disposition: form-data; name=\"file\"; filename=\"photo.jpg\"\r\n"
          "Content-Type: image/jpeg\r\n\r\nJPEGDATA\r\n";
    QTest::newRow("one file") << QByteArray("multipart/form-data; boundary=b1") << part + "--b1--\r\n"
                              << true;
    // A quoted boundary is unquoted, and a closing delimiter without a trailing CRLF is still
    // accepted.
    QTest::newRow("quoted boundary") << QByteArray("multipart/form-data; boundary=\"b1\"") << part + "--b1--"
                                     << true;
    // A body that never reaches "--b1--" must be rejected as a whole (nullopt), not returned with
    // the parts read so far.
    QTest::newRow("no closing delimiter") << QByteArray("multipart/form-data; boundary=b1") << part << false;
    QTest::newRow("no boundary") << QByteArray("multipart/form-data") << part + "--b1--" << false;
    QTest::newRow("part without name")
        << QByteArray("multipart/form-data; boundary=b1")
        << QByteArray("--b1\r\nContent-Disposition: form-data\r\n\r\nx\r\n--b1--") << false;
}

void ServerUnitsTest::multipart()
{
    QFETCH(QByteArray, contentType);
    QFETCH(QByteArray, body);
    QFETCH(bool, valid);
    const auto parts = MultipartBody::parse(contentType, body);
    QCOMPARE(parts.has_value(), valid);
    if (!valid)
        return;
    // All valid rows carry the same single part, so its fields are checked once here.
    QCOMPARE(parts->size(), 1);
    QCOMPARE(parts->first().name, u"file"_s);
    QCOMPARE(parts->first().fileName, u"photo.jpg"_s);
    QCOMPARE(parts->first().contentType, QByteArray("image/jpeg"));
    QCOMPARE(parts->first().data, QByteArray("JPEGDATA"));
}

void ServerUnitsTest::dates_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("wire format") << u"2013-06-01T14:30:00.250Z"_s << u"2013-06-01T14:30:00.250Z"_s;
    // Every accepted form is normalized to UTC with milliseconds: "16:30:00 +0200" becomes
    // "14:30:00.000Z".
    QTest::newRow("platform text") << u"2013-06-01 14:30:00 +0000"_s << u"2013-06-01T14:30:00.000Z"_s;
    QTest::newRow("platform text with offset")
        << u"2013-06-01 16:30:00 +0200"_s << u"2013-06-01T14:30:00.000Z"_s;
    QTest::newRow("without milliseconds") << u"2013-06-01T14:30:00Z"_s << u"2013-06-01T14:30:00.000Z"_s;
    // 1370097000 is 52200 seconds (14.5 hours) after 1370044800, which is 2013-06-01 00:00 UTC,
    // giving 14:30 UTC.
    QTest::newRow("epoch seconds") << u"1370097000"_s << u"2013-06-01T14:30:00.000Z"_s;
    QTest::newRow("nonsense") << u"yesterday"_s << QString();
    // The literal text "(null)" must parse as no date at all.
    QTest::newRow("the text of an absent value") << u"(null)"_s << QString();
}

void ServerUnitsTest::dates()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    const QDateTime date = Identifiers::parseDate(text);
    // An invalid date is compared as a null QString, so the rows that cannot be parsed expect an
    // empty string.
    QCOMPARE(date.isValid() ? Identifiers::dateText(date) : QString(), expected);
}

void ServerUnitsTest::identifiers()
{
    const QString id = Identifiers::newId();
    QVERIFY(Identifiers::isId(id));
    // Two calls in a row must not return the same identifier.
    QVERIFY(id != Identifiers::newId());
    QVERIFY(!Identifiers::isId(u"0123456789ABCDEF01234567"_s));
    // One extra character makes a fresh identifier invalid, so its length is checked.
    QVERIFY(!Identifiers::isId(QString(id + u"0"_s)));
    QVERIFY(Identifiers::isShortLink(Identifiers::newShortLink()));
    QVERIFY(!Identifiers::isShortLink(u"a'b"_s));
    bool numeric = false;
    // Only the numeric form is checked: the session id must parse as an unsigned 64-bit number.
    Identifiers::newNumericSessionId().toULongLong(&numeric);
    QVERIFY(numeric);
}

void ServerUnitsTest::passwordHashes()
{
    const QString stored = PasswordHasher::hash(u"correct horse"_s, 1000);
    // The stored text starts with the algorithm name and the iteration count, separated by '$'.
    QVERIFY(stored.startsWith(u"pbkdf2-sha256$1000$"_s));
    QVERIFY(!stored.contains(u"correct horse"_s));
    QVERIFY(PasswordHasher::verify(u"correct horse"_s, stored));
    QVERIFY(!PasswordHasher::verify(u"correct horsE"_s, stored));
    // Two hashes of the same password at the same iteration count must differ.
    QVERIFY(stored != PasswordHasher::hash(u"correct horse"_s, 1000)); // salted
    // An empty stored hash verifies nothing, not even an empty password.
    QVERIFY(!PasswordHasher::verify(u""_s, QString()));
    // A stored text with this iteration count must be refused by verify.
    QVERIFY(!PasswordHasher::verify(u"x"_s, u"pbkdf2-sha256$999999999$00$00"_s));
}

void ServerUnitsTest::routes()
{
    Router router;
    // Both handlers return the same response; only which route matches, and its parameters, matter
    // here.
    router.add(ApiRequest::Method::Get, u"/1/cards/:card"_s,
        [](RequestContext &) { return ApiResponse::deleted(); });
    router.add(ApiRequest::Method::Put, u"/1/cards/:card/checklist/:checklist"_s,
        [](RequestContext &) { return ApiResponse::deleted(); });
    const Router::Match card = router.match(ApiRequest::Method::Get, { u"1"_s, u"cards"_s, u"abc"_s });
    QVERIFY(card.handler);
    QCOMPARE(card.params.value(u"card"_s), u"abc"_s);
    const Router::Match nested
        = router.match(ApiRequest::Method::Put, { u"1"_s, u"cards"_s, u"a"_s, u"checklist"_s, u"b"_s });
    QCOMPARE(nested.params.value(u"checklist"_s), u"b"_s);
    const Router::Match wrongMethod
        = router.match(ApiRequest::Method::Delete, { u"1"_s, u"cards"_s, u"abc"_s });
    QVERIFY(!wrongMethod.handler);
    // The match tells the case "path exists but not for this method" (pathKnown true, no handler)
    // apart from an unknown path.
    QVERIFY(wrongMethod.pathKnown);
    // "/1/cards" without a card segment is not a known path, so a ":card" placeholder must be
    // filled by exactly one segment.
    QVERIFY(!router.match(ApiRequest::Method::Get, { u"1"_s, u"cards"_s }).pathKnown);
}

void ServerUnitsTest::idempotentResultsAreBounded()
{
    QTemporaryDir directory;
    Database database(directory.filePath(u"data.sqlite"_s));
    Schema::migrate(database);
    // Both members are inserted before any result is remembered for them.
    for (const QString &member : { u"m1"_s, u"m2"_s })
        database.exec(
            u"INSERT INTO members (id, username, full_name, initials, created) VALUES (?, ?, ?, ?, ?)"_s,
            { member, member, member, u"M"_s, Identifiers::nowText() });
    // The results below show 2 as the number kept per member and 60 as a lifetime in seconds: a
    // result remembered at +2 is found at +61 but not at +62.
    IdempotentResults results(database, { 60, 2 });
    const QDateTime start = QDateTime::fromMSecsSinceEpoch(1'700'000'000'000, Qt::UTC);
    const ApiResponse made = ApiResponse::json(QJsonObject { { u"id"_s, u"made"_s } });
    results.remember(u"m1"_s, "a", made, start);
    // m2 uses the same key "a" as m1; keys are kept apart per member.
    results.remember(u"m2"_s, "a", ApiResponse::deleted(), start);
    results.remember(u"m1"_s, "b", made, start.addSecs(1));
    const std::optional<ApiResponse> found = results.find(u"m1"_s, "a", start.addSecs(1));
    QVERIFY(found);
    QCOMPARE(found->status, 200);
    QCOMPARE(found->contentType, made.contentType);
    QCOMPARE(found->body, made.body);

    // A member keeps his newest results only, and another member's stay.
    results.remember(u"m1"_s, "c", made, start.addSecs(2));
    // m1 now has a, b and c; with two kept per member, the oldest (a) is dropped.
    QVERIFY(!results.find(u"m1"_s, "a", start.addSecs(2)));
    QVERIFY(results.find(u"m1"_s, "b", start.addSecs(2)));
    QCOMPARE(results.find(u"m2"_s, "a", start.addSecs(2))->body, ApiResponse::deleted().body);

    // None outlives its lifetime: it is not found any more, and the next result remembered clears it away.
    QVERIFY(results.find(u"m1"_s, "c", start.addSecs(61)));
    QVERIFY(!results.find(u"m1"_s, "c", start.addSecs(62)));
    results.remember(u"m2"_s, "d", made, start.addSecs(62));
    // At +62, m2's "a" (age 62), m1's "b" (age 61) and m1's "c" (age 60) have all expired and are
    // deleted, leaving only the new "d".
    QCOMPARE(database.scalar(u"SELECT count(*) FROM idempotent_results"_s).toInt(), 1);
}

void ServerUnitsTest::signInStateIsBounded()
{
    GrantStore store;
    const QString first = store.createFlow(u"/1/authorize?first"_s);
    QString last;
    // The loop makes 2 * maxEntries flows and as many grants (plus the first flow). The store must
    // still hold only 2 * maxEntries entries, dropping the oldest flow and keeping the newest.
    for (qsizetype i = 0; i < 2 * GrantStore::maxEntries; ++i) {
        last = store.createFlow(u"/1/authorize?"_s + QString::number(i));
        store.createGrant({ u"m"_s + QString::number(i), u"read"_s, u"never"_s });
    }
    QCOMPARE(store.size(), 2 * GrantStore::maxEntries);
    QVERIFY(!store.flowReturnUrl(first));
    QVERIFY(store.flowReturnUrl(last));
}

QTEST_GUILESS_MAIN(ServerUnitsTest)
#include "tst_server_units.moc"
