#pragma once

#include "PNPAttachmentsViewController.h"
#include "PNPStoreReference.h"

#include <QtQml/qqmlregistration.h>

// The phone's attachments, pushed by the card screen's attachments row: one column of thumbnails 88
// points high, an action sheet as each attachment's menu (which can also save a picture to the album),
// and the viewer pushed onto the card's stack.
class PNPAttachmentsPhoneViewController : public PNPAttachmentsViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made in C++")
public:
    PNPAttachmentsPhoneViewController(PNPCard *card, PNPMember *member, QObject *parent = nullptr);

    // The open sheet's attachment and the indexes of its optional buttons (-1: absent).
    PNPAttachment *currentAttachment() const { return m_currentAttachment; }
    int saveButtonIndex() const { return m_saveButtonIndex; }
    int makeCoverIndex() const { return m_makeCoverIndex; }
    int removeCoverIndex() const { return m_removeCoverIndex; }

    Q_INVOKABLE void backButtonTapped();
    // Downloads the picture and writes it to the album; a failed write shows an "Error" alert.
    void saveImage(PNPAttachment *attachment);

    void viewDidLoad() override;

protected:
    qreal thumbnailPadding() const override { return 10; }
    QSizeF cellSize() const override { return { gridWidth(), 88 }; }
    QSizeF cellSpacing() const override { return { 0, 1 }; }
    qreal gridBottomPadding() const override { return 0; }
    bool fillsLastRow() const override { return false; }
    void showMenu(PNPAttachment *attachment, const QRectF &buttonFrame) override;
    void showAttachment(PNPAttachment *attachment) override;

private:
    void resetSheet();
    void sheetChoice(int index);

    PNPStoreReference<PNPAttachment> m_currentAttachment;
    int m_saveButtonIndex = -1;
    int m_makeCoverIndex = -1;
    int m_removeCoverIndex = -1;
};
