#pragma once

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <functional>

// The camera and photo library: whether each exists, and a picture taken or chosen. At most one pick runs;
// it ends with `picked` (the picture, upright; a null image when the chosen file could not be read) or
// `cancelled`. A pick whose context object went away reports nothing.
class PNPMediaPicker : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made in C++")
    Q_PROPERTY(bool picking READ isPicking NOTIFY pickingChanged)
    Q_PROPERTY(bool pickingFromLibrary READ isPickingFromLibrary NOTIFY pickingChanged)
public:
    using PickedBlock = std::function<void(const QImage &image)>;
    using CancelledBlock = std::function<void()>;

    // JPEG quality (0-100) of pictures sent to the service.
    static constexpr int jpegQuality = 75;

    using QObject::QObject;

    virtual bool hasCamera() const = 0;
    virtual bool hasLibrary() const = 0;
    virtual void takeWithCamera(
        bool frontCamera, bool allowEditing, QObject *context, PickedBlock picked, CancelledBlock cancelled)
        = 0;
    virtual void pickFromLibrary(QObject *context, PickedBlock picked, CancelledBlock cancelled) = 0;
    // Ends a running pick without an answer.
    virtual void dismiss() = 0;

    bool isPicking() const { return m_picking; }
    bool isPickingFromLibrary() const { return m_picking && m_fromLibrary; }

    // The picture in the file with its orientation applied (a null image when it cannot be read).
    static QImage readUprightImage(const QString &path);
    // The picture as JPEG at `quality`; empty when it cannot be encoded.
    static QByteArray jpegData(const QImage &image, int quality = jpegQuality);

signals:
    void pickingChanged();

protected:
    void beginPick(bool fromLibrary, QObject *context, PickedBlock picked, CancelledBlock cancelled);
    // Ends the running pick with its answer (a null image: cancelled).
    void finishPick(const QImage &image);
    // Ends the running pick with a file that could not be read.
    void failPick();

private:
    void endPick(const QImage &image, bool unreadable);

    bool m_picking = false;
    bool m_fromLibrary = false;
    QPointer<QObject> m_context;
    PickedBlock m_picked;
    CancelledBlock m_cancelled;
};

// The desktop's picker: no camera; the library is a file dialog limited to pictures, which the showing
// view opens while `pickingFromLibrary` holds and answers with chooseFile() or cancel().
class PNPDesktopMediaPicker : public PNPMediaPicker {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made in C++")
    Q_PROPERTY(QStringList nameFilters READ nameFilters CONSTANT)
public:
    using PNPMediaPicker::PNPMediaPicker;

    bool hasCamera() const override { return false; }
    bool hasLibrary() const override { return true; }
    void takeWithCamera(bool frontCamera, bool allowEditing, QObject *context, PickedBlock picked,
        CancelledBlock cancelled) override;
    void pickFromLibrary(QObject *context, PickedBlock picked, CancelledBlock cancelled) override;
    void dismiss() override;

    QStringList nameFilters() const;
    // The file the member chose; one that is not a readable picture is answered with a null image.
    Q_INVOKABLE void chooseFile(const QUrl &file);
    Q_INVOKABLE void cancel();
};
