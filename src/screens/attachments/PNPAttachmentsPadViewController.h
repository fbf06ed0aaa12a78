#pragma once

#include "PNPAttachmentsViewController.h"

#include <QtQml/qqmlregistration.h>

// The tablet's attachments: thumbnails of 383 x 128 points in as many columns as fit (made for two, with
// a blank cell that fills the last row), a menu popover for each attachment, and the viewer presented full
// screen.
class PNPAttachmentsPadViewController : public PNPAttachmentsViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made in C++")
public:
    PNPAttachmentsPadViewController(PNPCard *card, PNPMember *member, QObject *parent = nullptr);

    // The attachments tab's bar under the grid.
    static constexpr qreal bottomBarHeight = 44;

    // ---- The menu's and the viewer's questions ----
    void shouldDeleteFromAttachmentMenu(class PNPAttachmentMenuPadViewController *menu);
    void shouldMakeCoverFromAttachmentMenu(PNPAttachmentMenuPadViewController *menu);
    void shouldRemoveCoverFromAttachmentMenu(PNPAttachmentMenuPadViewController *menu);
    void shouldDismissAttachmentViewer(class PNPAttachmentViewerViewController *viewer);

protected:
    qreal thumbnailPadding() const override { return 22; }
    QSizeF cellSize() const override { return { 383, 128 }; }
    QSizeF cellSpacing() const override { return { 1, 1 }; }
    qreal gridBottomPadding() const override { return 1; }
    bool fillsLastRow() const override { return true; }
    void showMenu(PNPAttachment *attachment, const QRectF &buttonFrame) override;
    void showAttachment(PNPAttachment *attachment) override;

private:
    void closeMenu(PNPAttachmentMenuPadViewController *menu);
};
