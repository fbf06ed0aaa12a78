#pragma once

#include "PNPStoreReference.h"
#include "PNPViewController.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>

class PNPAttachment;
class PNPAttachmentsPadViewController;

// The tablet's menu of one attachment, in a popover: the cover button ("Make Cover Image" or "Remove
// Cover Image", hidden for an attachment without previews) and "Slide to Delete". Each asks the
// attachments tab.
class PNPAttachmentMenuPadViewController : public PNPViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made in C++")
    Q_PROPERTY(bool coverButtonShown READ isCoverButtonShown CONSTANT)
    Q_PROPERTY(QString coverButtonTitle READ coverButtonTitle CONSTANT)
    Q_PROPERTY(QString slideToDeleteText READ slideToDeleteText CONSTANT)
public:
    static constexpr qreal menuWidth = 280;
    static constexpr qreal rowHeight = 54;

    PNPAttachmentMenuPadViewController(
        PNPAttachment *attachment, PNPAttachmentsPadViewController *delegate, QObject *parent = nullptr);

    PNPAttachment *attachment() const { return m_attachment; }
    bool isCoverButtonShown() const;
    QString coverButtonTitle() const;
    QString slideToDeleteText() const { return QStringLiteral("Slide to Delete"); }
    // The slider alone without the cover button, else the whole menu.
    QSizeF preferredContentSize() const override;

    Q_INVOKABLE void didTapCoverButton();
    // The slider reached its end.
    Q_INVOKABLE void didSlideToDelete();

private:
    bool isCover() const;

    PNPStoreReference<PNPAttachment> m_attachment;
    QPointer<PNPAttachmentsPadViewController> m_delegate;
};
