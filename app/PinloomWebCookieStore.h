#pragma once

#include "PNPURLLoader.h"

// The cookies of both ways the sign-in reaches the site: the direct requests' cookie jar and the web
// views' (WebEngine's default profile, reached through a module loaded on the first deletion).
class PinloomWebCookieStore : public PNPCookieStore {
public:
    explicit PinloomWebCookieStore(PNPCookieStore *directRequests)
        : m_directRequests(directRequests)
    {
    }
    void deleteAllCookies() override;

private:
    PNPCookieStore *m_directRequests;
};
