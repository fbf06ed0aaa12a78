// How the offline queue judges a failed delivery, and the message a refused entity keeps.
#include "PNPDeliveryFailure.h"
#include "PNPError.h"
#include "PNPSyncManager.h"

#include <QNetworkReply>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

// Registers the enum with the meta-type system so QTest can hold it in a data column and QFETCH
// can read it back.
Q_DECLARE_METATYPE(PNPDeliveryFailure::Kind)

class LiveFailuresTest : public QObject {
    Q_OBJECT
private slots:
    void classify_data();
    void classify();
    void extractErrorMessage_data();
    void extractErrorMessage();
};

// Each row pairs an error's domain and code with an HTTP status, where 0 means no HTTP answer came
// back. The rows expect time-outs, cancellations and lost or missing connections to be Temporary.
// They expect refused connections, unknown hosts, protocol and TLS failures, 5xx, 429 and 408 to
// be TemporaryWithPause. They expect other 4xx answers and unusable 200 answers to be Permanent.
void LiveFailuresTest::classify_data()
{
    using Kind = PNPDeliveryFailure::Kind;
    QTest::addColumn<QString>("domain");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("status");
    QTest::addColumn<Kind>("kind");
    const QString network = PNPError::networkDomain();
    const QString mapping = PNPError::mappingDomain();
    const QString http = PNPError::httpDomain();

    QTest::newRow("timed out") << network << int(QNetworkReply::TimeoutError) << 0 << Kind::Temporary;
    QTest::newRow("cancelled") << network << int(QNetworkReply::OperationCanceledError) << 0
                               << Kind::Temporary;
    QTest::newRow("connection lost") << network << int(QNetworkReply::RemoteHostClosedError) << 0
                                     << Kind::Temporary;
    QTest::newRow("not connected") << network << int(QNetworkReply::NetworkSessionFailedError) << 0
                                   << Kind::Temporary;
    QTest::newRow("network blip") << network << int(QNetworkReply::TemporaryNetworkFailureError) << 0
                                  << Kind::Temporary;
    QTest::newRow("connection refused")
        << network << int(QNetworkReply::ConnectionRefusedError) << 0 << Kind::TemporaryWithPause;
    QTest::newRow("unknown host") << network << int(QNetworkReply::HostNotFoundError) << 0
                                  << Kind::TemporaryWithPause;
    QTest::newRow("bad server answer")
        << network << int(QNetworkReply::ProtocolFailure) << 0 << Kind::TemporaryWithPause;
    QTest::newRow("TLS failure") << network << int(QNetworkReply::SslHandshakeFailedError) << 0
                                 << Kind::TemporaryWithPause;
    QTest::newRow("500 with JSON") << mapping << int(PNPError::RemoteSystemError) << 500
                                   << Kind::TemporaryWithPause;
    QTest::newRow("503 as text") << mapping << int(PNPError::UnexpectedResponse) << 503
                                 << Kind::TemporaryWithPause;
    QTest::newRow("429") << mapping << int(PNPError::RemoteSystemError) << 429 << Kind::TemporaryWithPause;
    // In the HTTP domain the error code is the status itself, so both columns carry 408.
    QTest::newRow("408") << http << 408 << 408 << Kind::TemporaryWithPause;
    QTest::newRow("400 with JSON") << mapping << int(PNPError::RemoteSystemError) << 400 << Kind::Permanent;
    QTest::newRow("invalid token") << mapping << int(PNPError::UnexpectedResponse) << 401 << Kind::Permanent;
    QTest::newRow("404") << http << 404 << 404 << Kind::Permanent;
    // A 200 status does not make a failure temporary: a success answer whose content cannot be
    // used is still Permanent.
    QTest::newRow("200 not JSON") << mapping << int(PNPError::UnexpectedResponse) << 200 << Kind::Permanent;
    QTest::newRow("unmappable") << mapping << int(PNPError::UnmappableContent) << 200 << Kind::Permanent;
}

void LiveFailuresTest::classify()
{
    QFETCH(QString, domain);
    QFETCH(int, code);
    QFETCH(int, status);
    QFETCH(PNPDeliveryFailure::Kind, kind);
    // The message text is the same in every row, so only domain, code and status decide the
    // expected kind.
    QCOMPARE(PNPDeliveryFailure::classify(PNPError(domain, code, u"x"_s), status), kind);
}

// The rows expect surrounding white space to be trimmed, and an empty or all-blank message to fall
// back to "unknown error".
void LiveFailuresTest::extractErrorMessage_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain") << u"card name too long"_s << u"card name too long"_s;
    QTest::newRow("surrounding white space") << u"\n invalid token\n"_s << u"invalid token"_s;
    QTest::newRow("empty") << QString() << u"unknown error"_s;
    QTest::newRow("blank") << u" \t\n"_s << u"unknown error"_s;
}

void LiveFailuresTest::extractErrorMessage()
{
    QFETCH(QString, message);
    QFETCH(QString, expected);
    // Domain and code stay fixed, so only the message text decides what is extracted.
    QCOMPARE(PNPSyncManager::extractErrorMessage(PNPError(PNPError::mappingDomain(), 1, message)), expected);
}

QTEST_MAIN(LiveFailuresTest)
#include "tst_live_failures.moc"
