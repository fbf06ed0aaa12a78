// Requests per second that pinora-server answers on loopback: the full load of a board
// with 5,000 cards, and card updates, from 24 clients (four HTTP clients of 6 connections
// each); each iteration sends a batch of 24 requests at once, so the figure is throughput,
// not latency. The same again while 8 more connections guess passwords without pause, and
// the service's resident memory under a flood of over-long bodies and half-sent requests.
// Run: build/bench/server/bench_server_load
#include "PinoraServerProcess.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTcpSocket>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

// setUp creates cards in rounds of 100, so this count must be a multiple of 100. With 5000 there
// are 50 rounds. With 5050, rounds would start at 0 through 5000 and make 5100 cards, so setUp's
// count check would fail.
constexpr int boardCards = 5000;
// The 24 requests of a batch go in turn to the 4 clients, 6 to each, which matches the 6
// connections the comment below gives each client.
constexpr int batch = 24;
constexpr int clientCount = 4; // of 6 connections each: 24 clients
constexpr int guesserCount = 8;

// The same query serves setUp's read of the board's lists and the measured loads, so the measured
// request is the full board load.
const QString boardQuery
    = u"?lists=open&cards=visible&card_fields=badges,closed,desc,due,idBoard,idList,idMembers,"
      "idShort,idAttachmentCover,labels,name,pos,shortLink,subscribed,url&members=all&fields=name,"
      "desc,closed,url,prefs,labelNames,memberships,idOrganization&member_fields=fullName,initials,"
      "username,avatarHash,memberType&card_attachments=true&organization=true&organization_fields="
      "prefs,displayName,name,logoHash,premiumFeatures,memberships&organization_memberships=admin"_s;

// Connections that post wrong passwords to /1/login, each sending the next guess as soon as the
// last one is answered, for as long as they live.
class PasswordGuessers {
public:
    // Each socket connects asynchronously, and guessing moves forward only while an event loop
    // runs, which happens inside LoadFixture::run. The handlers use the socket as their context,
    // so they stop when m_sockets destroys it.
    explicit PasswordGuessers(quint16 port)
    {
        for (int i = 0; i < guesserCount; ++i) {
            auto socket = std::make_unique<QTcpSocket>();
            QTcpSocket *raw = socket.get();
            QObject::connect(raw, &QTcpSocket::connected, raw, [this, raw, i] { guess(raw, i); });
            QObject::connect(raw, &QTcpSocket::readyRead, raw, [this, raw, i] {
                // Bytes build up per socket until a whole answer is there. For "Content-Length:
                // 42\r\n", mid skips the 16-character label and stops at '\r', which gives 42. The
                // answer is complete once the buffer holds end + 4 + 42 bytes.
                m_pending[raw] += raw->readAll();
                // One answer (small, with a Content-Length) in, the next guess out.
                const QByteArray &answer = m_pending[raw];
                const qsizetype end = answer.indexOf("\r\n\r\n");
                const qsizetype length = answer.indexOf("Content-Length: ");
                if (end < 0 || length < 0)
                    return;
                const int bodyBytes
                    = answer.mid(length + 16, answer.indexOf('\r', length) - length - 16).toInt();
                if (answer.size() < end + 4 + bodyBytes)
                    return;
                ++answered;
                // Only the status line at the front of the buffer is checked for 429.
                refused += answer.startsWith("HTTP/1.1 429");
                // Dropping the finished answer leaves the buffer empty or holding the start of the
                // next answer. Each socket has only one guess outstanding at a time.
                m_pending[raw].remove(0, end + 4 + bodyBytes);
                guess(raw, i);
            });
            raw->connectToHost(QHostAddress::LocalHost, port);
            m_sockets.push_back(std::move(socket));
        }
    }

    // This counts every answer over the object's whole life, so after a benchmark it covers all of
    // that benchmark's iterations.
    int answered = 0;
    int refused = 0; // answered 429 unheard

private:
    // m_guesses is shared by all sockets, so each password sent is different. Odd indexes post as
    // alice and even ones as bob. The Content-Length header is computed from the body just built.
    void guess(QTcpSocket *socket, int index)
    {
        const QByteArray body = "user=" + QByteArray(index % 2 ? "alice" : "bob") + "&password=guess"
            + QByteArray::number(m_guesses++) + "&appKey=pinloom&expiration=never&scope=read";
        socket->write("POST /1/login HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                      "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: "
            + QByteArray::number(body.size()) + "\r\n\r\n" + body);
    }

    std::vector<std::unique_ptr<QTcpSocket>> m_sockets;
    QHash<QTcpSocket *, QByteArray> m_pending;
    int m_guesses = 0;
};

// main fills this fixture once before any benchmark runs. `manager` carries setUp's requests, and
// `clients` carries the measured ones.
struct LoadFixture {
    std::unique_ptr<PinoraServerProcess> server;
    QNetworkAccessManager manager;
    std::vector<std::unique_ptr<QNetworkAccessManager>> clients;
    int nextClient = 0;

    // The clients take the requests of a batch in turn.
    QNetworkAccessManager &client() { return *clients.at(nextClient++ % clients.size()); }
    QString token;
    QString boardId;
    QStringList cardIds;

    QNetworkRequest request(const QString &path) const
    {
        // The path is appended to the API URL as text, so it may carry a query string. The token
        // is set by setUp before its first request.
        QNetworkRequest result(QUrl(server->apiUrl().toString() + path));
        result.setRawHeader("Authorization", server->authorizationHeader(token));
        return result;
    }

    // Sends the requests made by `make` (index → reply) and waits for all; returns how many failed.
    int run(int count, const std::function<QNetworkReply *(int)> &make)
    {
        // The reply handlers change `pending` and `failed` by reference. That is fine because exec
        // returns only after the last reply finishes. `count` must be positive, since with zero
        // replies nothing would ever call quit.
        QEventLoop loop;
        int pending = count;
        int failed = 0;
        for (int i = 0; i < count; ++i) {
            QNetworkReply *reply = make(i);
            QObject::connect(reply, &QNetworkReply::finished, &loop, [&, reply] {
                // Any status other than 200 counts as failed, including replies with no HTTP
                // status at all, whose attribute reads as 0.
                failed += reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() != 200;
                reply->deleteLater();
                if (--pending == 0)
                    loop.quit();
            });
        }
        loop.exec();
        return failed;
    }

    // This posts through `manager`, so setup posts never use the measured clients.
    QNetworkReply *postForm(const QString &path, const QByteArray &body)
    {
        QNetworkRequest post = request(path);
        post.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/x-www-form-urlencoded"));
        return manager.post(post, body);
    }

    bool setUp()
    {
        for (int i = 0; i < clientCount; ++i)
            clients.push_back(std::make_unique<QNetworkAccessManager>());
        // A PINORA_SERVER value set by the caller wins. The build's PINORA_SERVER_BINARY is used
        // only when the variable is empty.
        if (qEnvironmentVariableIsEmpty("PINORA_SERVER"))
            qputenv("PINORA_SERVER", PINORA_SERVER_BINARY);
        server = std::make_unique<PinoraServerProcess>();
        // If the server didn't start, this returns false, and main prints the server's error
        // string.
        if (!server->isRunning())
            return false;
        token = server->logInDemo(u"alice"_s);
        QByteArray created;
        run(1, [&](int) {
            QNetworkReply *reply = postForm(u"/boards"_s, "name=Load");
            // This handler is connected inside `make`, before run connects its own, so the body is
            // read before run schedules the reply's deletion.
            QObject::connect(
                reply, &QNetworkReply::finished, reply, [&, reply] { created = reply->readAll(); });
            return reply;
        });
        boardId = QJsonDocument::fromJson(created).object().value(u"id"_s).toString();
        QByteArray board;
        run(1, [&](int) {
            QNetworkReply *reply = manager.get(request(u"/boards/"_s + boardId + boardQuery));
            QObject::connect(
                reply, &QNetworkReply::finished, reply, [&, reply] { board = reply->readAll(); });
            return reply;
        });
        // Cards are spread over the lists in turn. For example, with 3 lists, card 7 goes to
        // lists.at(7 % 3), which is the second list.
        const QJsonArray lists = QJsonDocument::fromJson(board).object().value(u"lists"_s).toArray();
        for (int made = 0; made < boardCards; made += 100) {
            // Each round sends 100 posts at once and waits until all of them finish before the
            // next round starts.
            run(100, [&](int i) {
                const QString list = lists.at((made + i) % lists.size()).toObject().value(u"id"_s).toString();
                QNetworkReply *reply
                    = postForm(u"/lists/%1/cards"_s.arg(list), u"name=Card%20%1"_s.arg(made + i).toUtf8());
                QObject::connect(reply, &QNetworkReply::finished, reply, [&, reply] {
                    // Ids are appended in the order replies finish, not in card-number order. One
                    // entry is added for each finished reply.
                    cardIds.append(
                        QJsonDocument::fromJson(reply->readAll()).object().value(u"id"_s).toString());
                });
                return reply;
            });
        }
        return cardIds.size() == boardCards;
    }
};

// main sets this pointer only after setUp succeeds and before any benchmark runs.
LoadFixture *fixture = nullptr;

void boardGets(benchmark::State &state)
{
    // With argument 1, the guessers are made before the timing loop and live until this function
    // returns, so they are active during every batch.
    std::unique_ptr<PasswordGuessers> guessers
        = state.range(0) ? std::make_unique<PasswordGuessers>(fixture->server->port()) : nullptr;
    int failed = 0;
    for (auto _ : state)
        failed += fixture->run(batch, [](int) {
            return fixture->client().get(fixture->request(u"/boards/"_s + fixture->boardId + boardQuery));
        });
    // Each iteration is one batch of 24 loads. Because the benchmarks run on real time, items per
    // second is the server's throughput.
    state.SetItemsProcessed(state.iterations() * batch);
    state.counters["failed"] = failed;
    if (guessers) {
        state.counters["guesses"] = guessers->answered;
        state.counters["guesses_refused_unheard"] = guessers->refused;
    }
}

void cardUpdates(benchmark::State &state)
{
    std::unique_ptr<PasswordGuessers> guessers
        = state.range(0) ? std::make_unique<PasswordGuessers>(fixture->server->port()) : nullptr;
    int failed = 0;
    int next = 0;
    for (auto _ : state) {
        failed += fixture->run(batch, [&](int) {
            // `next` keeps counting across iterations, so each update has a new name and position.
            // The cards repeat in a cycle: index 5003 renames cardIds.at(3).
            const int index = next++;
            const QString card = fixture->cardIds.at(index % fixture->cardIds.size());
            const QByteArray body
                = "name=Renamed%20" + QByteArray::number(index) + "&pos=" + QByteArray::number(index + 1);
            QNetworkRequest put = fixture->request(u"/cards/"_s + card);
            put.setHeader(
                QNetworkRequest::ContentTypeHeader, QByteArray("application/x-www-form-urlencoded"));
            return fixture->client().put(put, body);
        });
    }
    state.SetItemsProcessed(state.iterations() * batch);
    state.counters["failed"] = failed;
    if (guessers) {
        state.counters["guesses"] = guessers->answered;
        state.counters["guesses_refused_unheard"] = guessers->refused;
    }
}

// Resident memory of the service while 400 connections hold half-sent heads and 100 post bodies
// of 200 MB (sending them as fast as the service takes them), then once they are gone.
void floodMemory(benchmark::State &state)
{
    // The service's resident bytes are converted to MiB by dividing by 1024 × 1024.
    const auto megabytes = [] { return double(fixture->server->residentBytes()) / (1024 * 1024); };
    for (auto _ : state) {
        const double before = megabytes();
        std::vector<std::unique_ptr<QTcpSocket>> flood;
        // The handlers hold this chunk by reference, and it is destroyed before `flood`. The
        // explicit clear further down therefore closes the sockets while the chunk still exists.
        const QByteArray chunk(1024 * 1024, 'x');
        for (int i = 0; i < 500; ++i) {
            auto socket = std::make_unique<QTcpSocket>();
            QTcpSocket *raw = socket.get();
            // Every fifth connection (i = 0, 5, 10, …) posts an over-long body: 100 of the 500.
            // The other 400 send a head that stops inside an unfinished header line.
            const bool overLong = i % 5 == 0;
            QObject::connect(raw, &QTcpSocket::connected, raw, [raw, overLong, &chunk] {
                if (!overLong) {
                    raw->write("GET /1/members/me HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: ");
                    return;
                }
                // The declared length, 209715200 bytes, is 200 × 1048576, which is the 200 MB in
                // the comment above.
                raw->write("POST /1/login HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 209715200\r\n\r\n");
                raw->write(chunk);
            });
            QObject::connect(raw, &QTcpSocket::bytesWritten, raw, [raw, overLong, &chunk] {
                // A new chunk is written only when the previous one has drained and the socket is
                // still connected. So each sender goes as fast as the service reads, and stops
                // once the service closes the connection.
                if (overLong && raw->bytesToWrite() == 0 && raw->state() == QAbstractSocket::ConnectedState)
                    raw->write(chunk);
            });
            raw->connectToHost(QHostAddress::LocalHost, fixture->server->port());
            flood.push_back(std::move(socket));
        }
        double peak = before;
        // There are 30 samples taken 100 ms apart, about 3 s in all. The nested event loop lets
        // the sockets connect and write between samples.
        for (int i = 0; i < 30; ++i) {
            QEventLoop wait;
            QTimer::singleShot(100, &wait, &QEventLoop::quit);
            wait.exec();
            peak = std::max(peak, megabytes());
        }
        // The sockets are closed before the after figure is read, and that reading is taken at
        // once, with no wait.
        flood.clear();
        state.counters["rss_before_MB"] = before;
        state.counters["rss_peak_MB"] = peak;
        state.counters["rss_after_MB"] = megabytes();
    }
}

} // namespace

// The argument: 1 while 8 connections guess passwords.
BENCHMARK(boardGets)
    ->ArgName("guessing")
    ->Arg(0)
    ->Arg(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(5);
BENCHMARK(cardUpdates)
    ->ArgName("guessing")
    ->Arg(0)
    ->Arg(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(5);
// A single iteration is run, so the three counters describe one flood.
BENCHMARK(floodMemory)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // The fixture lives until main returns, so the server process stays up through every
    // benchmark.
    LoadFixture load;
    if (!load.setUp()) {
        std::fprintf(stderr, "cannot prepare the load board: %s\n", qPrintable(load.server->errorString()));
        return 1;
    }
    fixture = &load;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
