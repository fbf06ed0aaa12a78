#pragma once

#include "PNPCardDetailViewController.h"
#include "PNPStoreReference.h"

#include <QRectF>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

Q_MOC_INCLUDE("PNPAttachmentThumbnailsModel.h")
Q_MOC_INCLUDE("PNPMediaPicker.h")

class PNPAttachment;
class PNPAttachmentThumbnailsModel;
class PNPMediaPicker;

// The attachments of one card, titled "Attachments": a grid of thumbnails (one per attachment the service
// knows), the buttons that add a picture from the camera or the library, and the upload with its progress
// over the screen. Each thumbnail opens its attachment and has a menu (delete, make or remove the cover).
// The phone and tablet subclasses place the grid and show the menus and the viewer.
//
// One upload runs at a time, on a local attachment without an identifier: on success the card's
// attachments become those the service lists (the local one goes), on failure the local one is deleted.
// Closing the screen cancels a running upload and deletes its local attachment, so that nothing half-made
// stays behind.
class PNPAttachmentsViewController : public PNPCardDetailViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made in C++")
    Q_PROPERTY(PNPAttachmentThumbnailsModel *thumbnails READ thumbnails CONSTANT)
    Q_PROPERTY(qreal gridHeight READ gridHeight NOTIFY gridChanged)
    Q_PROPERTY(qreal previewSize READ previewSize CONSTANT)
    Q_PROPERTY(bool noAttachmentsShown READ isNoAttachmentsShown NOTIFY gridChanged)
    Q_PROPERTY(QString noAttachmentsText READ noAttachmentsText CONSTANT)
    Q_PROPERTY(QString coverMarkerText READ coverMarkerText CONSTANT)
    Q_PROPERTY(bool addButtonsEnabled READ addButtonsEnabled NOTIFY uploadChanged)
    Q_PROPERTY(bool cameraButtonShown READ isCameraButtonShown CONSTANT)
    Q_PROPERTY(QString cameraButtonTitle READ cameraButtonTitle CONSTANT)
    Q_PROPERTY(QString libraryButtonTitle READ libraryButtonTitle CONSTANT)
    Q_PROPERTY(bool overlayShown READ isOverlayShown NOTIFY uploadChanged)
    Q_PROPERTY(QString overlayText READ overlayText CONSTANT)
    Q_PROPERTY(qreal progress READ progress NOTIFY uploadChanged)
    Q_PROPERTY(bool progressAnimated READ isProgressAnimated NOTIFY uploadChanged)
    Q_PROPERTY(PNPMediaPicker *mediaPicker READ mediaPicker CONSTANT)
    Q_PROPERTY(QString menuButtonGlyph READ menuButtonGlyph CONSTANT)
    Q_PROPERTY(QString iconFont READ iconFont CONSTANT)
public:
    // How long the overlay stays after a successful upload.
    static constexpr int overlayHideDelayMs = 1000;

    ~PNPAttachmentsViewController() override;

    // Online, and the member may change the card.
    bool canEditAttachments() const;
    PNPAttachmentThumbnailsModel *thumbnails() const { return m_thumbnails; }
    qreal gridHeight() const { return m_gridHeight; }
    // The side of a thumbnail's square preview.
    qreal previewSize() const { return cellSize().height() - 2 * thumbnailPadding(); }
    bool isNoAttachmentsShown() const { return m_noAttachmentsShown; }
    QString noAttachmentsText() const { return QStringLiteral("No attachments yet"); }
    QString coverMarkerText() const { return QStringLiteral("Cover"); }
    bool addButtonsEnabled() const { return canEditAttachments() && !m_overlayShown; }
    bool isCameraButtonShown() const;
    QString cameraButtonTitle() const { return QStringLiteral("Take Photo"); }
    QString libraryButtonTitle() const { return QStringLiteral("Choose Photo"); }
    bool isOverlayShown() const { return m_overlayShown; }
    QString overlayText() const { return QStringLiteral("Uploading..."); }
    qreal progress() const { return m_progress; }
    bool isProgressAnimated() const { return m_progressAnimated; }
    PNPMediaPicker *mediaPicker() const;
    QString menuButtonGlyph() const;
    QString iconFont() const;
    // The attachment being uploaded, until the upload ends.
    PNPAttachment *uploadingAttachment() const;

    // The bar for a fraction p of the body sent: p^1.5 x 0.6, so it reaches 60 % while sending.
    static qreal progressForFractionSent(qreal fractionSent);

    // ---- What the member does ----
    // The grid's width as the view measures it.
    Q_INVOKABLE void setGridWidth(qreal width);
    Q_INVOKABLE void didTapAttachExisting();
    Q_INVOKABLE void didTapAttachNew();
    // The thumbnail's menu button (its frame in the window) or its view button.
    Q_INVOKABLE void didTapMenuButton(const QString &identifier, const QRectF &buttonFrame);
    Q_INVOKABLE void didTapViewAttachmentButton(const QString &identifier);

    void reloadData();
    void addAttachmentWithData(const QByteArray &data, const QString &name, const QString &mimeType);
    // A picture from the picker: upright, as JPEG, uploaded as "photo.jpg".
    void didPickImage(const QImage &image);
    void deleteAttachment(PNPAttachment *attachment);
    void makeCardCover(PNPAttachment *attachment);
    void removeCardCover();
    PNPAttachment *attachmentWithIdentifier(const QString &identifier) const;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void reachabilityActuallyChanged() override;

    // What the member is told when the chosen picture cannot be read.
    static QString unreadablePictureAlertTitle() { return QStringLiteral("Error"); }
    static QString unreadablePictureAlertMessage()
    {
        return QStringLiteral("The picture could not be read.");
    }

signals:
    void gridChanged();
    void uploadChanged();

protected:
    PNPAttachmentsViewController(PNPCard *card, PNPMember *member, QObject *parent = nullptr);

    // ---- The layout's part ----
    virtual qreal thumbnailPadding() const = 0;
    // A thumbnail's cell for the grid's width.
    virtual QSizeF cellSize() const = 0;
    virtual QSizeF cellSpacing() const = 0;
    virtual qreal gridBottomPadding() const = 0;
    // Whether an odd count gets a blank cell that fills the last row.
    virtual bool fillsLastRow() const = 0;
    // The menu of the attachment, at its button.
    virtual void showMenu(PNPAttachment *attachment, const QRectF &buttonFrame) = 0;
    // Shows a displayable attachment inside the application.
    virtual void showAttachment(PNPAttachment *attachment) = 0;

    qreal gridWidth() const { return m_gridWidth; }

private:
    void showLoadingOverlay();
    void hideLoadingOverlay();
    void setProgress(qreal progress, bool animated);
    void didUpload(const QList<class PNPManagedObject *> &result);
    void didFailUpload(const class PNPError &error, class PNPRequest *request);
    void deleteLocalAttachment();
    void saveCard();
    void observeCard();

    PNPAttachmentThumbnailsModel *m_thumbnails;
    PNPStoreReference<PNPAttachment> m_upload;
    QList<int> m_observations; // ended before the screen goes, so that its own last save reloads nothing
    qreal m_gridWidth = 320;
    qreal m_gridHeight = 0;
    bool m_noAttachmentsShown = true;
    bool m_overlayShown = false;
    qreal m_progress = 0;
    bool m_progressAnimated = false;
};
