#pragma once

class PNPJSONDocument;
class PNPWebSocket;

// What the board screen hears from the update socket, on the main thread.
class PNPWebSocketDelegate {
public:
    virtual ~PNPWebSocketDelegate() = default;

    // One parsed message: an update ({"notify":{"event","typeName","deltas"},…}) in the normal case; also
    // the service's replies to the socket's calls, which carry no "notify" and are to be ignored. Messages
    // come in the order the service sent them, held back while the socket is blocked.
    virtual void webSocket(PNPWebSocket *socket, const PNPJSONDocument &didReceiveMessage) = 0;
    // The subscription state (PNPWebSocket::readyState()) changed.
    virtual void webSocketSubsciptionStateDidChange(PNPWebSocket *socket) = 0;
    // The service cannot deliver the updates missed while disconnected: reload the board in full.
    virtual void webSocketDidFailToSync(PNPWebSocket *socket) = 0;
};
