#pragma once

#include "PNPURLLoader.h"

#include <QList>
#include <QPointer>

// Direct requests that wait for the test to answer them, and a cookie store that counts its emptyings.
class PNPRecordingURLLoader : public PNPURLLoader, public PNPCookieStore {
public:
    struct Request {
        QUrl url;
        QByteArray body;
        QPointer<QObject> context;
        std::function<void(const PNPURLLoadResult &)> done;
    };

    void post(const QUrl &url, const QByteArray &formBody, QObject *context,
        std::function<void(const PNPURLLoadResult &)> done) override
    {
        m_requests.append({ url, formBody, context, std::move(done) });
    }
    void deleteAllCookies() override { ++m_cookieDeletions; }

    const QList<Request> &requests() const { return m_requests; }
    int cookieDeletions() const { return m_cookieDeletions; }

    // Answers the oldest request still waiting (a test error when none waits).
    void answer(const PNPURLLoadResult &result)
    {
        if (m_requests.isEmpty())
            qFatal("No direct request waits for an answer");
        const Request request = m_requests.takeFirst();
        if (request.context)
            request.done(result);
    }
    static PNPURLLoadResult answerWith(int status, const QByteArray &body, const QUrl &finalUrl = {})
    {
        PNPURLLoadResult result;
        result.statusCode = status;
        result.body = body;
        result.finalUrl = finalUrl;
        return result;
    }
    static PNPURLLoadResult transportFailure()
    {
        PNPURLLoadResult result;
        result.transportFailed = true;
        return result;
    }

private:
    QList<Request> m_requests;
    int m_cookieDeletions = 0;
};
