/*
 * Runs at most one pick at a time. beginPick stores the callbacks and a context pointer that is
 * cleared when the context object is destroyed. Subclasses end the pick with finishPick or
 * failPick. endPick resets the state and emits pickingChanged before calling at most one callback.
 */
#include "PNPMediaPicker.h"

#include "PNPScreensLogging.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

using namespace Qt::Literals::StringLiterals;

QImage PNPMediaPicker::readUprightImage(const QString &path)
{
    QImageReader reader(path);
    // Applies the orientation stored in the file, so the pixels come back upright.
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull())
        qCWarning(lcScreens) << "Couldn't read the picture:" << reader.errorString();
    return image;
}

QByteArray PNPMediaPicker::jpegData(const QImage &image, int quality)
{
    QByteArray data;
    if (image.isNull())
        return data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(quality);
    // JPEG has no transparency: transparent parts become white rather than black.
    QImage opaque(image.size(), QImage::Format_RGB32);
    opaque.fill(Qt::white);
    {
        QPainter painter(&opaque);
        painter.drawImage(0, 0, image);
    }
    // On failure the buffer is emptied, so partly written data is never returned.
    if (!writer.write(opaque)) {
        qCWarning(lcScreens) << "Couldn't encode the picture:" << writer.errorString();
        data.clear();
    }
    return data;
}

void PNPMediaPicker::beginPick(
    bool fromLibrary, QObject *context, PickedBlock picked, CancelledBlock cancelled)
{
    // Starting a pick while one runs ends the old one first; its cancelled callback runs.
    if (m_picking)
        finishPick({});
    m_picking = true;
    m_fromLibrary = fromLibrary;
    m_context = context;
    m_picked = std::move(picked);
    m_cancelled = std::move(cancelled);
    emit pickingChanged();
}

void PNPMediaPicker::finishPick(const QImage &image)
{
    endPick(image, false);
}

void PNPMediaPicker::failPick()
{
    endPick({}, true);
}

void PNPMediaPicker::endPick(const QImage &image, bool unreadable)
{
    if (!m_picking)
        return;
    // QPointer turns null once the context object is destroyed; then neither callback runs.
    const bool answered = !m_context.isNull();
    // The callbacks are taken and the state reset before either is called, so a callback may start
    // a new pick.
    const PickedBlock picked = std::exchange(m_picked, {});
    const CancelledBlock cancelled = std::exchange(m_cancelled, {});
    m_picking = false;
    m_context = nullptr;
    emit pickingChanged();
    if (!answered)
        return;
    // An unreadable file goes to `picked` with a null image, not to `cancelled`.
    if (!image.isNull() || unreadable) {
        if (picked)
            picked(image);
    } else if (cancelled) {
        cancelled();
    }
}

// Answers at once without starting a pick, so pickingChanged is not emitted.
void PNPDesktopMediaPicker::takeWithCamera(bool, bool, QObject *, PickedBlock, CancelledBlock cancelled)
{
    // No camera here; callers ask hasCamera() first.
    if (cancelled)
        cancelled();
}

void PNPDesktopMediaPicker::pickFromLibrary(QObject *context, PickedBlock picked, CancelledBlock cancelled)
{
    beginPick(true, context, std::move(picked), std::move(cancelled));
}

void PNPDesktopMediaPicker::dismiss()
{
    if (!isPicking())
        return;
    finishPick({});
}

QStringList PNPDesktopMediaPicker::nameFilters() const
{
    return { u"Pictures (*.jpg *.jpeg *.png *.gif *.bmp *.webp)"_s };
}

void PNPDesktopMediaPicker::chooseFile(const QUrl &file)
{
    if (!isPicking())
        return;
    // A URL that is not a local file counts as unreadable and ends in failPick().
    const QImage image = file.isLocalFile() ? readUprightImage(file.toLocalFile()) : QImage();
    if (image.isNull())
        failPick();
    else
        finishPick(image);
}

void PNPDesktopMediaPicker::cancel()
{
    dismiss();
}
