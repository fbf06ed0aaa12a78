// Requests per second that pinora-server answers on loopback: the full load of a board
// with 5,000 cards, and card updates. Each iteration sends a batch of requests at once
// (the HTTP client keeps up to 6 connections per host), so the figure is throughput,
// not latency. Run: build/bench/server/bench_server_load
#include "PinoraServerProcess.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <benchmark/benchmark.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int boardCards = 5000;
constexpr int batch = 24;

const QString boardQuery
    = u"?lists=open&cards=visible&card_fields=badges,closed,desc,due,idBoard,idList,idMembers,"
      "idShort,idAttachmentCover,labels,name,pos,shortLink,subscribed,url&members=all&fields=name,"
      "desc,closed,url,prefs,labelNames,memberships,idOrganization&member_fields=fullName,initials,"
      "username,avatarHash,memberType&card_attachments=true&organization=true&organization_fields="
      "prefs,displayName,name,logoHash,premiumFeatures,memberships&organization_memberships=admin"_s;

struct LoadFixture {
    std::unique_ptr<PinoraServerProcess> server;
    QNetworkAccessManager manager;
    QString token;
    QString boardId;
    QStringList cardIds;

    QNetworkRequest request(const QString &path) const
    {
        QNetworkRequest result(QUrl(server->apiUrl().toString() + path));
        result.setRawHeader("Authorization", server->authorizationHeader(token));
        return result;
    }

    // Sends the requests made by `make` (index → reply) and waits for all; returns how many failed.
    int run(int count, const std::function<QNetworkReply *(int)> &make)
    {
        QEventLoop loop;
        int pending = count;
        int failed = 0;
        for (int i = 0; i < count; ++i) {
            QNetworkReply *reply = make(i);
            QObject::connect(reply, &QNetworkReply::finished, &loop, [&, reply] {
                failed += reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() != 200;
                reply->deleteLater();
                if (--pending == 0)
                    loop.quit();
            });
        }
        loop.exec();
        return failed;
    }

    QNetworkReply *postForm(const QString &path, const QByteArray &body)
    {
        QNetworkRequest post = request(path);
        post.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/x-www-form-urlencoded"));
        return manager.post(post, body);
    }

    bool setUp()
    {
        if (qEnvironmentVariableIsEmpty("PINORA_SERVER"))
            qputenv("PINORA_SERVER", PINORA_SERVER_BINARY);
        server = std::make_unique<PinoraServerProcess>();
        if (!server->isRunning())
            return false;
        token = server->logInDemo(u"alice"_s);
        QByteArray created;
        run(1, [&](int) {
            QNetworkReply *reply = postForm(u"/boards"_s, "name=Load");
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
        const QJsonArray lists = QJsonDocument::fromJson(board).object().value(u"lists"_s).toArray();
        for (int made = 0; made < boardCards; made += 100) {
            run(100, [&](int i) {
                const QString list = lists.at((made + i) % lists.size()).toObject().value(u"id"_s).toString();
                QNetworkReply *reply
                    = postForm(u"/lists/%1/cards"_s.arg(list), u"name=Card%20%1"_s.arg(made + i).toUtf8());
                QObject::connect(reply, &QNetworkReply::finished, reply, [&, reply] {
                    cardIds.append(
                        QJsonDocument::fromJson(reply->readAll()).object().value(u"id"_s).toString());
                });
                return reply;
            });
        }
        return cardIds.size() == boardCards;
    }
};

LoadFixture *fixture = nullptr;

void boardGetWith5000Cards(benchmark::State &state)
{
    int failed = 0;
    for (auto _ : state)
        failed += fixture->run(batch, [](int) {
            return fixture->manager.get(fixture->request(u"/boards/"_s + fixture->boardId + boardQuery));
        });
    state.SetItemsProcessed(state.iterations() * batch);
    state.counters["failed"] = failed;
}

void cardUpdates(benchmark::State &state)
{
    int failed = 0;
    int next = 0;
    for (auto _ : state) {
        failed += fixture->run(batch, [&](int) {
            const int index = next++;
            const QString card = fixture->cardIds.at(index % fixture->cardIds.size());
            const QByteArray body
                = "name=Renamed%20" + QByteArray::number(index) + "&pos=" + QByteArray::number(index + 1);
            QNetworkRequest put = fixture->request(u"/cards/"_s + card);
            put.setHeader(
                QNetworkRequest::ContentTypeHeader, QByteArray("application/x-www-form-urlencoded"));
            return fixture->manager.put(put, body);
        });
    }
    state.SetItemsProcessed(state.iterations() * batch);
    state.counters["failed"] = failed;
}

} // namespace

BENCHMARK(boardGetWith5000Cards)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(5);
BENCHMARK(cardUpdates)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(5);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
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
