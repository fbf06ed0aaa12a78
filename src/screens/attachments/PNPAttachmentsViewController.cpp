/*
 * Shared logic of the attachments screen for one card. It observes the card's cover and attachment
 * list, rebuilds the thumbnail model and the grid height on each change, and runs the add, delete
 * and cover actions against the service and the local store. Adding runs from the picker through
 * didPickImage and addAttachmentWithData to didUpload or didFailUpload, with m_upload marking the
 * single local attachment in flight and the overlay showing its progress. Each change saves the
 * current store and reloads the grid, while subclasses supply the cell geometry, the menu and the
 * viewer.
 */
#include "PNPAttachmentsViewController.h"

#include "PNPAlertPresenter.h"
#include "PNPAttachment.h"
#include "PNPAttachmentPreview.h"
#include "PNPAttachmentThumbnailsModel.h"
#include "PNPCard.h"
#include "PNPError.h"
#include "PNPGridViewLayout.h"
#include "PNPIcons.h"
#include "PNPManagedObjectContext.h"
#include "PNPMediaPicker.h"
#include "PNPMember.h"
#include "PNPScreenClock.h"
#include "PNPScreenContext.h"
#include "PNPScreensLogging.h"
#include "PNPUrlOpener.h"
#include "PNPinloom.h"

#include <QGuiApplication>
#include <QSet>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

PNPAttachmentsViewController::PNPAttachmentsViewController(PNPCard *card, PNPMember *member, QObject *parent)
    : PNPCardDetailViewController(card, member, parent)
    , m_thumbnails(new PNPAttachmentThumbnailsModel(this))
{
    setTitle(u"Attachments"_s);
}

PNPAttachmentsViewController::~PNPAttachmentsViewController()
{
    // Closing the screen (or the card) ends its upload: nothing of it is left on the device, and the
    // service never takes a body that was cut off.
    PNPAttachment *uploading = uploadingAttachment();
    // The upload is looked up before anything else; observers are removed only when a card is
    // still shown.
    if (PNPCard *shown = card())
        for (const int token : std::as_const(m_observations))
            shown->managedObjectContext()->removeObserver(token);
    // With no upload in flight there is nothing to cancel or delete.
    if (!uploading)
        return;
    if (PNPinloom *service = pinloom())
        service->cancelOutstandingRequestsForRequestor(this, PNPRequestMethod::Post);
    deleteLocalAttachment();
}

bool PNPAttachmentsViewController::canEditAttachments() const
{
    // Being offline, or missing a card or a member, gives false.
    return online() && card() && member() && member()->canChangePropertiesOfCard(card());
}

bool PNPAttachmentsViewController::isCameraButtonShown() const
{
    PNPMediaPicker *picker = mediaPicker();
    return picker && picker->hasCamera();
}

PNPMediaPicker *PNPAttachmentsViewController::mediaPicker() const
{
    return PNPScreenContext::shared().mediaPicker;
}

QString PNPAttachmentsViewController::menuButtonGlyph() const
{
    return PNPIcons::glyph(u"attachmentMenuButton"_s);
}

QString PNPAttachmentsViewController::iconFont() const
{
    return PNPIcons::fontFamily;
}

PNPAttachment *PNPAttachmentsViewController::uploadingAttachment() const
{
    PNPAttachment *attachment = m_upload;
    // A deleted attachment counts as no upload, which lets a new one start.
    return attachment && !attachment->isDeleted() ? attachment : nullptr;
}

qreal PNPAttachmentsViewController::progressForFractionSent(qreal fractionSent)
{
    // A fraction of 0.25 gives 0.125 x 0.6 = 0.075, and 1 gives 0.6. Values outside 0 to 1 are
    // clamped, and didUpload later sets the bar to 1.
    return std::pow(qBound<qreal>(0, fractionSent, 1), 1.5) * 0.6;
}

PNPAttachment *PNPAttachmentsViewController::attachmentWithIdentifier(const QString &identifier) const
{
    // An empty identifier never matches, so the local upload, which has no identifier, cannot be
    // reached by a tap.
    if (!card() || identifier.isEmpty())
        return nullptr;
    for (PNPAttachment *attachment : card()->attachments())
        if (attachment->identifier() == identifier)
            return attachment;
    return nullptr;
}

// ---- Appearance ----

void PNPAttachmentsViewController::viewDidLoad()
{
    PNPCardDetailViewController::viewDidLoad();
    // Registered on each view load; the tokens are kept so the destructor can end the
    // observations.
    observeCard();
}

void PNPAttachmentsViewController::viewWillAppear(bool animated)
{
    PNPCardDetailViewController::viewWillAppear(animated);
    reloadData();
}

void PNPAttachmentsViewController::reachabilityActuallyChanged()
{
    reloadData();
}

void PNPAttachmentsViewController::observeCard()
{
    PNPCard *shown = card();
    if (!shown)
        return;
    // A change to either key rebuilds the grid.
    for (const QString &key : { u"coverAttachment"_s, u"attachments"_s })
        m_observations.append(
            shown->managedObjectContext()->observe(shown, key, this, [this](const auto &) { reloadData(); }));
}

// ---- The grid ----

void PNPAttachmentsViewController::setGridWidth(qreal width)
{
    // Widths of zero or less are ignored, and an unchanged width skips the rebuild.
    if (width <= 0 || qFuzzyCompare(width, m_gridWidth))
        return;
    m_gridWidth = width;
    reloadData();
}

void PNPAttachmentsViewController::reloadData()
{
    PNPCard *shown = card();
    if (!shown)
        return;
    const bool editable = canEditAttachments();
    // Without a GUI application the previews are made at scale 1.
    const double scale = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    QList<PNPAttachmentThumbnailView> views;
    for (PNPAttachment *attachment : shown->allAttachments()) {
        // An upload in progress has no identifier yet, and no thumbnail.
        if (attachment->identifier().isEmpty())
            continue;
        PNPAttachmentThumbnailView view
            = PNPAttachmentThumbnailView::forAttachment(attachment, previewSize(), scale);
        // The menu button shows only when the member may edit.
        view.menuShown = editable;
        view.padding = thumbnailPadding();
        views.append(view);
    }
    // For example, three thumbnails get a blank fourth cell, so two columns end evenly.
    if (fillsLastRow() && views.size() % 2 == 1) {
        PNPAttachmentThumbnailView blank;
        blank.blank = true;
        views.append(blank);
    }
    PNPGridViewLayout layout;
    layout.setCellSize(cellSize().width(), cellSize().height());
    layout.setSpacing(cellSpacing().width(), cellSpacing().height());
    layout.setPadding(0, 0, gridBottomPadding(), 0);
    // Each cell's frame depends only on its index and the grid's width.
    for (qsizetype i = 0; i < views.size(); ++i)
        views[i].frame = layout.frameForCell(int(i), m_gridWidth);
    m_thumbnails->setThumbnails(views);
    // The height counts the blank cell as well.
    m_gridHeight = layout.heightThatFits(int(views.size()), m_gridWidth);
    // Taken from the card's attachment list rather than from the views built above.
    m_noAttachmentsShown = shown->attachments().isEmpty();
    emit gridChanged();
    emit uploadChanged(); // the add buttons follow the edit right
}

// ---- Adding ----

void PNPAttachmentsViewController::didTapAttachExisting()
{
    PNPMediaPicker *picker = mediaPicker();
    // Taps are ignored while the add buttons are disabled.
    if (!picker || !addButtonsEnabled())
        return;
    // Each picked image goes to didPickImage.
    picker->pickFromLibrary(this, [this](const QImage &image) { didPickImage(image); }, {});
}

void PNPAttachmentsViewController::didTapAttachNew()
{
    PNPMediaPicker *picker = mediaPicker();
    if (!picker || !picker->hasCamera() || !addButtonsEnabled())
        return;
    picker->takeWithCamera(false, false, this, [this](const QImage &image) { didPickImage(image); }, {});
}

void PNPAttachmentsViewController::didPickImage(const QImage &image)
{
    const QByteArray jpeg = PNPMediaPicker::jpegData(image);
    // An empty JPEG means the picture could not be encoded, and the member sees the
    // unreadable-picture alert.
    if (jpeg.isEmpty()) {
        PNPScreenContext::shared().alerts->showAlert(
            unreadablePictureAlertTitle(), unreadablePictureAlertMessage());
        return;
    }
    addAttachmentWithData(jpeg, u"photo.jpg"_s, u"image/jpeg"_s);
}

void PNPAttachmentsViewController::addAttachmentWithData(
    const QByteArray &data, const QString &name, const QString &mimeType)
{
    PNPCard *shown = card();
    // Only one upload runs at a time; a second request made while one is in flight is dropped.
    if (!shown || uploadingAttachment())
        return;
    auto *attachment = shown->managedObjectContext()->insert<PNPAttachment>();
    attachment->setCard(shown);
    attachment->setName(name);
    attachment->setMimeType(mimeType);
    attachment->setFile(data);
    // Set before the request, so the callbacks and the destructor can find the upload.
    m_upload = attachment;
    showLoadingOverlay();
    // This screen is passed as the requestor, which is what the destructor cancels by.
    pinloom()->addAttachment(
        attachment, this, [this](const QList<PNPManagedObject *> &result) { didUpload(result); },
        [this](float fractionSent) { setProgress(progressForFractionSent(fractionSent), false); },
        [this](PNPRequest *request, const PNPError &error) { didFailUpload(error, request); });
    // The new attachment has no identifier, so the grid skips it; the reload still refreshes the
    // add buttons, which the overlay has disabled.
    reloadData();
}

void PNPAttachmentsViewController::didUpload(const QList<PNPManagedObject *> &result)
{
    m_upload = nullptr;
    // The bar jumps to full, animated, and the overlay hides after overlayHideDelayMs.
    setProgress(1, true);
    PNPScreenContext::shared().clock->scheduleOnce(
        overlayHideDelayMs, this, [this] { hideLoadingOverlay(); });
    PNPCard *shown = card();
    if (!shown)
        return;
    // The answer lists every attachment of the card: whatever it leaves out (the local one among them) goes.
    QList<PNPAttachment *> listed;
    // Objects in the answer that are not attachments are ignored.
    for (PNPManagedObject *object : result)
        if (auto *attachment = dynamic_cast<PNPAttachment *>(object))
            listed.append(attachment);
    PNPManagedObjectContext *store = shown->managedObjectContext();
    for (PNPAttachment *attachment : shown->attachments())
        if (!listed.contains(attachment))
            store->deleteObject(attachment);
    shown->setAttachments(listed);
    const QString cover = shown->idAttachmentCover();
    // The cover is looked up again from its identifier; an empty identifier clears it.
    shown->setCoverAttachment(cover.isEmpty() ? nullptr : store->objectWithIdentifier<PNPAttachment>(cover));
    // The badge shows the number of attachments the service listed.
    shown->setBadgesAttachments(listed.size());
    saveCard();
    reloadData();
}

void PNPAttachmentsViewController::didFailUpload(const PNPError &error, PNPRequest *request)
{
    hideLoadingOverlay();
    // The local attachment is deleted before the reload, so the grid no longer counts it.
    deleteLocalAttachment();
    reloadData();
    handleError(error, request);
}

void PNPAttachmentsViewController::deleteLocalAttachment()
{
    // m_upload is read first and then cleared even when it was already null or deleted.
    PNPAttachment *attachment = uploadingAttachment();
    m_upload = nullptr;
    if (!attachment)
        return;
    attachment->managedObjectContext()->deleteObject(attachment);
    saveCard();
}

void PNPAttachmentsViewController::showLoadingOverlay()
{
    m_overlayShown = true;
    // Each time the overlay is shown, the progress restarts at 0 without animation.
    m_progress = 0;
    m_progressAnimated = false;
    emit uploadChanged();
}

void PNPAttachmentsViewController::hideLoadingOverlay()
{
    m_overlayShown = false;
    emit uploadChanged();
}

void PNPAttachmentsViewController::setProgress(qreal progress, bool animated)
{
    // Progress arriving while the overlay is hidden, for example after a failure, is dropped.
    if (!m_overlayShown)
        return;
    m_progress = progress;
    m_progressAnimated = animated;
    emit uploadChanged();
}

// ---- Deleting and the cover ----

void PNPAttachmentsViewController::deleteAttachment(PNPAttachment *attachment)
{
    PNPCard *shown = card();
    if (!shown || !attachment)
        return;
    // The local delete does not wait for the service's reply; errors go to the shared handler.
    pinloom()->deleteAttachment(attachment, this, {}, handleErrorBlock());
    PNPManagedObjectContext *store = attachment->managedObjectContext();
    // The attachment's previews are deleted along with it.
    for (PNPAttachmentPreview *preview : attachment->previews())
        store->deleteObject(preview);
    store->deleteObject(attachment);
    qsizetype remaining = 0;
    // Attachments already marked deleted but still listed are not counted.
    for (const PNPAttachment *left : shown->attachments())
        remaining += left->isDeleted() ? 0 : 1;
    shown->setBadgesAttachments(remaining);
    saveCard();
    reloadData();
}

void PNPAttachmentsViewController::makeCardCover(PNPAttachment *attachment)
{
    PNPCard *shown = card();
    if (!shown || !attachment)
        return;
    shown->setCoverAttachment(attachment);
    // Both the object and its identifier are set, and didUpload later resolves the cover from the
    // identifier.
    shown->setIdAttachmentCover(attachment->identifier());
    pinloom()->updateCard(shown, this, {}, handleErrorBlock());
    saveCard();
    reloadData();
}

void PNPAttachmentsViewController::removeCardCover()
{
    PNPCard *shown = card();
    if (!shown)
        return;
    shown->setCoverAttachment(nullptr);
    shown->setIdAttachmentCover(QString());
    pinloom()->updateCard(shown, this, {}, handleErrorBlock());
    saveCard();
    reloadData();
}

void PNPAttachmentsViewController::saveCard()
{
    // Saves the current context, not the card's own; a missing context saves nothing, and a failed
    // save is only logged.
    PNPManagedObjectContext *store = PNPManagedObjectContext::current();
    QString error;
    if (store && !store->save(&error))
        qCWarning(lcScreens, "Couldn't save: %s", qUtf8Printable(error));
}

// ---- Thumbnails ----

void PNPAttachmentsViewController::didTapMenuButton(const QString &identifier, const QRectF &buttonFrame)
{
    // The tap does nothing for an unknown identifier or without the edit right.
    if (PNPAttachment *attachment = attachmentWithIdentifier(identifier); attachment && canEditAttachments())
        showMenu(attachment, buttonFrame);
}

void PNPAttachmentsViewController::didTapViewAttachmentButton(const QString &identifier)
{
    PNPAttachment *attachment = attachmentWithIdentifier(identifier);
    if (!attachment)
        return;
    // An attachment that cannot be displayed is opened by URL outside the application, provided an
    // opener exists.
    if (attachment->isDisplayable())
        showAttachment(attachment);
    else if (PNPUrlOpener *opener = PNPScreenContext::shared().urlOpener)
        opener->openUrl(QUrl(attachment->url()));
}
