#pragma once

#include <QUrl>

// Opens an address outside the application (the system's browser or handler).
class PNPUrlOpener {
public:
    virtual ~PNPUrlOpener() = default;
    virtual void openUrl(const QUrl &url) = 0;
};

// The desktop's handler (QDesktopServices).
class PNPDesktopUrlOpener : public PNPUrlOpener {
public:
    void openUrl(const QUrl &url) override;
};
