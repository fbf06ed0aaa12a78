#pragma once

#include <QObject>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>
#include <QtQmlIntegration/qqmlintegration.h>

// How a picture fills its view (a card's cover): a picture at least as wide as the reference size fills it,
// cropped; a narrower one at least as tall is fitted whole; one smaller both ways is centred at its own
// size. The reference is the custom size when one is asked for, else the view's own. The view reports its
// size and the picture's; a fade on a change of picture is asked for by shouldFadeWhenChangingImage.
class PNPSmartContentImageView : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_ELEMENT
    Q_PROPERTY(QSizeF viewSize READ viewSize WRITE setViewSize NOTIFY contentModeChanged)
    Q_PROPERTY(QSizeF imageSize READ imageSize WRITE setImageSize NOTIFY contentModeChanged)
    Q_PROPERTY(bool useCustomSizeForContentMode READ useCustomSizeForContentMode WRITE
            setUseCustomSizeForContentMode NOTIFY contentModeChanged)
    Q_PROPERTY(QSizeF customSize READ customSize WRITE setCustomSize NOTIFY contentModeChanged)
    Q_PROPERTY(bool shouldFadeWhenChangingImage READ shouldFadeWhenChangingImage WRITE
            setShouldFadeWhenChangingImage NOTIFY contentModeChanged)
    Q_PROPERTY(ContentMode contentMode READ contentMode NOTIFY contentModeChanged)
public:
    enum class ContentMode { AspectFill, AspectFit, Center };
    Q_ENUM(ContentMode)

    static ContentMode contentModeForImage(const QSizeF &imageSize, const QSizeF &referenceSize);

    explicit PNPSmartContentImageView(QObject *parent = nullptr);

    QSizeF viewSize() const { return m_viewSize; }
    void setViewSize(const QSizeF &size);
    QSizeF imageSize() const { return m_imageSize; }
    void setImageSize(const QSizeF &size);
    bool useCustomSizeForContentMode() const { return m_useCustomSize; }
    void setUseCustomSizeForContentMode(bool use);
    QSizeF customSize() const { return m_customSize; }
    void setCustomSize(const QSizeF &size);
    bool shouldFadeWhenChangingImage() const { return m_shouldFade; }
    void setShouldFadeWhenChangingImage(bool fade);
    ContentMode contentMode() const;

signals:
    void contentModeChanged();

private:
    QSizeF m_viewSize;
    QSizeF m_imageSize;
    bool m_useCustomSize = false;
    QSizeF m_customSize;
    bool m_shouldFade = false;
};
