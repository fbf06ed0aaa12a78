#pragma once

#include "PNPViewController.h"

#include <QtQml/qqmlregistration.h>

Q_MOC_INCLUDE("PNPWebPageHost.h")

class PNPAttachment;
class PNPWebPageHost;

// The phone's viewer of one attachment, pushed over the attachments: its name as the title and the file
// in a web view. Leaving the screen stops the load.
class PNPAttachmentPreviewPhoneViewController : public PNPViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made in C++")
    Q_PROPERTY(PNPWebPageHost *webView READ webView CONSTANT)
public:
    explicit PNPAttachmentPreviewPhoneViewController(QObject *parent = nullptr);

    PNPWebPageHost *webView() const { return m_webView; }
    void loadAttachment(const PNPAttachment *attachment);
    Q_INVOKABLE void backButtonTapped();

private:
    PNPWebPageHost *m_webView;
};
