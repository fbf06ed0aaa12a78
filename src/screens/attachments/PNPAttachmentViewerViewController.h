#pragma once

#include "PNPStoreReference.h"
#include "PNPViewController.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>

Q_MOC_INCLUDE("PNPWebPageHost.h")

class PNPAttachment;
class PNPAttachmentsPadViewController;
class PNPWebPageHost;

// The tablet's full-screen viewer of one attachment: the file in a web view, and a close button at the
// left of the bar that asks the attachments tab to dismiss it.
class PNPAttachmentViewerViewController : public PNPViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made in C++")
    Q_PROPERTY(PNPWebPageHost *webView READ webView CONSTANT)
    Q_PROPERTY(QString closeButtonGlyph READ closeButtonGlyph CONSTANT)
    Q_PROPERTY(QString iconFont READ iconFont CONSTANT)
public:
    PNPAttachmentViewerViewController(
        PNPAttachment *attachment, PNPAttachmentsPadViewController *delegate, QObject *parent = nullptr);

    PNPAttachment *attachment() const { return m_attachment; }
    PNPWebPageHost *webView() const { return m_webView; }
    QString closeButtonGlyph() const;
    QString iconFont() const;

    Q_INVOKABLE void closeButtonTapped();
    void viewWillAppear(bool animated) override;

private:
    PNPStoreReference<PNPAttachment> m_attachment;
    QPointer<PNPAttachmentsPadViewController> m_delegate;
    PNPWebPageHost *m_webView;
};
