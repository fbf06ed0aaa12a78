/*
 * Chooses how a picture is shown by comparing its size with a reference size, and holds the inputs
 * QML sets. Each setter ignores an unchanged value and otherwise emits the one shared change
 * signal, so contentMode is read again after any input changes.
 */
#include "PNPSmartContentImageView.h"

PNPSmartContentImageView::ContentMode PNPSmartContentImageView::contentModeForImage(
    const QSizeF &imageSize, const QSizeF &referenceSize)
{
    // Width is tested first, so a picture wider than the reference but shorter than it still
    // fills: 200×50 against 100×100 gives AspectFill.
    if (imageSize.width() >= referenceSize.width())
        return ContentMode::AspectFill;
    if (imageSize.height() >= referenceSize.height())
        return ContentMode::AspectFit;
    return ContentMode::Center;
}

PNPSmartContentImageView::PNPSmartContentImageView(QObject *parent)
    : QObject(parent)
{
}

void PNPSmartContentImageView::setViewSize(const QSizeF &size)
{
    if (size == m_viewSize)
        return;
    m_viewSize = size;
    emit contentModeChanged();
}

void PNPSmartContentImageView::setImageSize(const QSizeF &size)
{
    if (size == m_imageSize)
        return;
    m_imageSize = size;
    emit contentModeChanged();
}

void PNPSmartContentImageView::setUseCustomSizeForContentMode(bool use)
{
    if (use == m_useCustomSize)
        return;
    m_useCustomSize = use;
    emit contentModeChanged();
}

void PNPSmartContentImageView::setCustomSize(const QSizeF &size)
{
    if (size == m_customSize)
        return;
    m_customSize = size;
    emit contentModeChanged();
}

void PNPSmartContentImageView::setShouldFadeWhenChangingImage(bool fade)
{
    if (fade == m_shouldFade)
        return;
    m_shouldFade = fade;
    emit contentModeChanged();
}

PNPSmartContentImageView::ContentMode PNPSmartContentImageView::contentMode() const
{
    // The custom size is read only while useCustomSizeForContentMode is on; it is kept, not
    // cleared, while that is off.
    return contentModeForImage(m_imageSize, m_useCustomSize ? m_customSize : m_viewSize);
}
