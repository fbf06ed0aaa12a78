/*
 * Handles uploading and deleting a card's attachments. An upload is checked on the event loop and
 * then split in two. Previews of pictures are rendered on a worker thread, and store() runs
 * afterwards on the event loop: it checks card access again, writes the file, its previews and the
 * database rows, may set the cover, records the activity and publishes the card. Deletion removes
 * the attachment row, clears the cover if it named it, removes the main and preview files, and
 * answers {"_value":null}.
 */
#include "AttachmentEndpoints.h"

#include "ApiError.h"
#include "AttachmentJson.h"
#include "CardAccess.h"
#include "FileStore.h"
#include "Identifiers.h"
#include "Router.h"

#include <QSqlQuery>

using namespace Qt::Literals::StringLiterals;

void AttachmentEndpoints::registerRoutes(Router &router)
{
    router.add(ApiRequest::Method::Post, u"/1/cards/:card/attachments"_s,
        [this](RequestContext &c) { return addAttachment(c); });
    router.add(ApiRequest::Method::Delete, u"/1/cards/:card/attachments/:attachment"_s,
        [this](RequestContext &c) { return deleteAttachment(c); });
}

ApiResponse AttachmentEndpoints::addAttachment(RequestContext &context)
{
    // Checked first so a member who cannot edit the card gets that error before any upload checks;
    // the card returned here is not kept, because store() loads it again.
    CardAccess::editable(m_server, context.memberId, context.params.value(u"card"_s));
    const MultipartPart *file = context.request.part(u"file"_s);
    if (!file)
        throw ApiError::badRequest(u"a part named \"file\" is required"_s);
    // Checks run in a fixed order: a missing part gives 400, a file over the upload limit 413, an
    // empty one 400, an image type whose bytes are not a picture 415, and too many pixels 400.
    if (file->data.size() > m_server.options.maxUploadBytes)
        throw ApiError(413, u"attachment too large"_s);
    if (file->data.isEmpty())
        throw ApiError::badRequest(u"the file is empty"_s);
    const QString mimeType = FileStore::safeMimeType(QString::fromLatin1(file->contentType));
    // The sanitised declared type decides whether previews are made, and only then are the bytes
    // checked to really be a picture.
    const bool picture = mimeType.startsWith(u"image/"_s);
    if (picture && !FileStore::isPicture(file->data))
        throw ApiError(415, u"the file is not a picture"_s);
    if (picture && FileStore::isOversizedPicture(file->data))
        throw ApiError::badRequest(u"the picture has too many pixels"_s);
    // Previews are rendered on a worker thread; the card is looked at again when they are ready.
    return ApiResponse::afterWork(
        [this, memberId = context.memberId, cardId = context.params.value(u"card"_s), bytes = file->data,
            mimeType, picture, name = FileStore::safeFileName(file->fileName, u"file"_s)] {
            // This outer lambda runs on the worker thread and uses only values copied into its
            // captures, not the request. It does nothing but render previews, and a non-picture
            // gets an empty list.
            const QList<FileStore::RenderedPreview> previews
                = picture ? FileStore::renderPreviews(bytes) : QList<FileStore::RenderedPreview>();
            // The returned Finish step runs back on the event loop, where every database and
            // file-store write happens.
            return ApiResponse::Finish([this, memberId, cardId, bytes, mimeType, name, previews] {
                return store(memberId, cardId, bytes, mimeType, name, previews);
            });
        });
}

ApiResponse AttachmentEndpoints::store(const QString &memberId, const QString &cardId,
    const QByteArray &bytes, const QString &mimeType, const QString &name,
    const QList<FileStore::RenderedPreview> &rendered)
{
    // Access is checked again because the card or the member's rights may have changed while
    // previews rendered; an ApiError here ends the upload before anything is stored.
    const CardRecord card = CardAccess::editable(m_server, memberId, cardId);
    const QString fileKey = m_server.files.store(bytes, mimeType, name);
    // Only the previews that storePreviews returns get rows below, and the cover is set only when
    // at least one exists.
    const QList<FileStore::Preview> previews = m_server.files.storePreviews(rendered);
    const QString attachmentId = Identifiers::newId();
    m_server.database.exec(
        u"INSERT INTO attachments (id, id_card, id_member, name, mime_type, bytes, date, is_upload, "
        "file_key) VALUES (?, ?, ?, ?, ?, ?, ?, 1, ?)"_s,
        { attachmentId, card.id, memberId, name, mimeType, bytes.size(), Identifiers::nowText(), fileKey });
    for (const FileStore::Preview &preview : previews) {
        m_server.database.exec(
            u"INSERT INTO attachment_previews (id, id_attachment, file_key, width, height) "
            "VALUES (?, ?, ?, ?, ?)"_s,
            { Identifiers::newId(), attachmentId, preview.fileKey, preview.width, preview.height });
    }
    // The first picture of a card becomes its cover.
    if (card.cover.isEmpty() && !previews.isEmpty())
        m_server.database.exec(
            u"UPDATE cards SET id_attachment_cover = ? WHERE id = ?"_s, { attachmentId, card.id });
    // The URL recorded in the activity is built from the stored key and the sanitised name, as
    // AttachmentJson builds it for uploads.
    const QString url = AttachmentJson::fileUrl(m_server.site, fileKey, name);
    m_server.activity.record(u"addAttachmentToCard"_s, memberId, card.board.id, card.id,
        { { u"attachment"_s,
              QJsonObject { { u"id"_s, attachmentId }, { u"name"_s, name }, { u"url"_s, url } } },
            { u"card"_s, card.actionData() }, { u"board"_s, ActivityLog::boardData(card.board) } });
    CardAccess::publish(m_server, card.id, true);
    // Answers with every attachment of the card, not only the new one.
    return ApiResponse::json(AttachmentJson::ofCard(m_server.database, m_server.site, card.id));
}

ApiResponse AttachmentEndpoints::deleteAttachment(RequestContext &context)
{
    // Only members who can edit the card may delete, and the query below also requires the
    // attachment to belong to this card, so an id from another card is answered with not found.
    const CardRecord card = CardAccess::editable(m_server, context.memberId, context.params.value(u"card"_s));
    const QString attachmentId = context.id(u"attachment"_s, u"attachment"_s);
    QSqlQuery row = m_server.database.exec(
        u"SELECT name, file_key FROM attachments WHERE id = ? AND id_card = ?"_s, { attachmentId, card.id });
    if (!row.next())
        throw ApiError::notFound(u"attachment"_s);
    const QString name = row.value(0).toString();
    // File keys are gathered before the row is deleted: first the main file, then the file of each
    // preview.
    QStringList keys { row.value(1).toString() };
    QSqlQuery previews = m_server.database.exec(
        u"SELECT file_key FROM attachment_previews WHERE id_attachment = ?"_s, { attachmentId });
    while (previews.next())
        keys.append(previews.value(0).toString());
    m_server.database.exec(u"DELETE FROM attachments WHERE id = ?"_s, { attachmentId });
    // A cover that named this attachment is cleared, so the card is left without a cover.
    if (card.cover == attachmentId)
        m_server.database.exec(u"UPDATE cards SET id_attachment_cover = NULL WHERE id = ?"_s, { card.id });
    // Files are removed only after the database changes have been made.
    for (const QString &key : std::as_const(keys))
        m_server.files.remove(key);
    m_server.activity.record(u"deleteAttachmentFromCard"_s, context.memberId, card.board.id, card.id,
        { { u"attachment"_s, QJsonObject { { u"id"_s, attachmentId }, { u"name"_s, name } } },
            { u"card"_s, card.actionData() }, { u"board"_s, ActivityLog::boardData(card.board) } });
    CardAccess::publish(m_server, card.id, true);
    return ApiResponse::deleted();
}
