#pragma once

class PNPError;

// How bad a failed delivery of a queued card or comment is.
//  - Temporary: the entity stays pending and is tried again at the next step (connectivity: no answer
//    because the network went away, the connection was lost, the request timed out or was cancelled).
//  - TemporaryWithPause: the service is in trouble (it answered 5xx, 408 or 429, refused the connection,
//    or answered with something that is not HTTP): the entity stays pending and the whole queue waits.
//  - Permanent: the service refused this entity (a 4xx answer, or an answer that cannot be mapped): once
//    a confirming attempt is refused as well, the entity is marked failed with the message for good.
class PNPDeliveryFailure {
public:
    enum class Kind { Temporary, TemporaryWithPause, Permanent };

    // `status` is the HTTP status of the answer, 0 when none arrived.
    static Kind classify(const PNPError &error, int status);
};
