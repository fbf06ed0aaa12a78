#pragma once

// What the request layer needs from the board update socket: a counted hold. While at least one hold is
// taken, incoming socket messages wait in arrival order; when the last hold is released they are
// delivered. Requests that a socket message could contradict while they run take a hold until they end.
// The socket registers itself with PNPinloom::setSocketBlocking().
class PNPSocketBlocking {
public:
    virtual ~PNPSocketBlocking() = default;
    virtual void blockSocket() = 0;
    virtual void unblockSocket() = 0;
};
