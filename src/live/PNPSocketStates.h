#pragma once

// Whether the update socket's transport is connected.
enum class PNPConnectionState : int {
    Open = 0,
    Connecting = 1,
    Closed = 2,
};

// Where the subscription to the board stands. Unsubscribed is also the state after the reconnect
// back-off gave up.
enum class PNPSubscriptionState : int {
    Subscribed = 0,
    Subscribing = 1,
    Unsubscribing = 2,
    Unsubscribed = 3,
};
