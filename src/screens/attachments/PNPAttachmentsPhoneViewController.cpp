/*
 * Phone behaviour of the attachments screen. The menu is an action sheet whose buttons depend on
 * the attachment, and their positions are stored in members. The sheet's completion calls
 * sheetChoice, which reads those indexes, clears them and then acts. A displayable attachment is
 * pushed as a preview onto the navigation stack, and the back button pops this screen.
 */
#include "PNPAttachmentsPhoneViewController.h"

#include "PNPActionSheetPresenter.h"
#include "PNPAlertPresenter.h"
#include "PNPAttachment.h"
#include "PNPAttachmentPreviewPhoneViewController.h"
#include "PNPCard.h"
#include "PNPInternalInconsistencyException.h"
#include "PNPNavigationController.h"
#include "PNPPhotoAlbum.h"
#include "PNPScreenContext.h"

#include <QPointer>

using namespace Qt::Literals::StringLiterals;

PNPAttachmentsPhoneViewController::PNPAttachmentsPhoneViewController(
    PNPCard *card, PNPMember *member, QObject *parent)
    : PNPAttachmentsViewController(card, member, parent)
{
}

void PNPAttachmentsPhoneViewController::viewDidLoad()
{
    PNPAttachmentsViewController::viewDidLoad();
    resetSheet();
}

void PNPAttachmentsPhoneViewController::backButtonTapped()
{
    if (PNPNavigationController *container = navigationController())
        container->popViewControllerAnimated(true);
}

void PNPAttachmentsPhoneViewController::resetSheet()
{
    m_currentAttachment = nullptr;
    // -1 marks a button the current sheet does not have.
    m_saveButtonIndex = m_makeCoverIndex = m_removeCoverIndex = -1;
}

void PNPAttachmentsPhoneViewController::showMenu(PNPAttachment *attachment, const QRectF &)
{
    // Clears any state left by an earlier sheet before the new indexes are recorded.
    resetSheet();
    m_currentAttachment = attachment;
    PNPActionSheet sheet;
    sheet.title = attachment->name();
    sheet.buttons.append(u"Delete"_s);
    sheet.destructiveButtonIndex = 0;
    // Remove Cover and Make Cover never appear together. For a cover image the order is Delete 0,
    // Remove Cover 1, Save Image 2, Cancel 3.
    if (card() && card()->coverAttachment() == attachment) {
        m_removeCoverIndex = int(sheet.buttons.size());
        sheet.buttons.append(u"Remove Cover"_s);
    } else if (attachment->canBeCardCover()) {
        m_makeCoverIndex = int(sheet.buttons.size());
        sheet.buttons.append(u"Make Cover"_s);
    }
    if (attachment->isImage()) {
        m_saveButtonIndex = int(sheet.buttons.size());
        sheet.buttons.append(u"Save Image"_s);
    }
    sheet.cancelButtonIndex = int(sheet.buttons.size());
    sheet.buttons.append(u"Cancel"_s);
    // The completion may run after this screen has gone; the guard then drops the choice.
    QPointer<PNPAttachmentsPhoneViewController> self(this);
    sheet.completion = [self](int index) {
        if (self)
            self->sheetChoice(index);
    };
    PNPScreenContext::shared().actionSheets->showActionSheet(std::move(sheet));
}

void PNPAttachmentsPhoneViewController::sheetChoice(int index)
{
    PNPAttachment *attachment = m_currentAttachment;
    const int save = m_saveButtonIndex;
    const int makeCover = m_makeCoverIndex;
    const int removeCover = m_removeCoverIndex;
    // Cancel is always appended last, so its index equals 1 plus the count of optional buttons.
    // With only Save Image present, cancel is 2.
    const int cancel = 1 + (save >= 0) + (makeCover >= 0) + (removeCover >= 0);
    // The state is cleared before acting, so every return path leaves the next sheet starting
    // clean.
    resetSheet();
    if (index == cancel)
        return;
    // A null attachment, or one deleted while the sheet was open, ends the choice silently.
    if (!attachment || attachment->isDeleted())
        return;
    // Delete is always index 0; any index matching no recorded button throws.
    if (index == 0)
        deleteAttachment(attachment);
    else if (index == save)
        saveImage(attachment);
    else if (index == makeCover)
        makeCardCover(attachment);
    else if (index == removeCover)
        removeCardCover();
    else
        throw PNPInternalInconsistencyException(u"invalid index for attachment action sheet"_s);
}

void PNPAttachmentsPhoneViewController::saveImage(PNPAttachment *attachment)
{
    // An empty reason means the save worked, so only failures raise an alert.
    PNPPhotoAlbum::shared().saveImageAtUrl(QUrl(attachment->url()), this, [](const QString &failureReason) {
        if (!failureReason.isEmpty())
            PNPScreenContext::shared().alerts->showAlert(u"Error"_s, failureReason);
    });
}

void PNPAttachmentsPhoneViewController::showAttachment(PNPAttachment *attachment)
{
    PNPNavigationController *container = navigationController();
    if (!container)
        return;
    auto *preview = new PNPAttachmentPreviewPhoneViewController;
    // The preview's view is loaded before the attachment is handed to it.
    preview->loadViewIfNeeded();
    preview->loadAttachment(attachment);
    container->pushViewController(preview, true);
}
