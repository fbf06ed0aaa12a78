/*
 * The idiom is fixed when the object is built and sets the starting window size. Only the size
 * changes later, through setWindowSize or rotate, and each real change emits windowSizeChanged.
 */
#include "PNPDeviceProfile.h"

PNPDeviceProfile::PNPDeviceProfile(Idiom idiom, QObject *parent)
    : QObject(parent)
    , m_idiom(idiom)
    , m_windowSize(presetWindowSize(idiom))
{
}

// Case-sensitive; *idiom is left as it was when false is returned.
bool PNPDeviceProfile::idiomFromName(const QString &name, Idiom *idiom)
{
    if (name == QLatin1String("phone"))
        *idiom = Idiom::Phone;
    else if (name == QLatin1String("tablet"))
        *idiom = Idiom::Tablet;
    else
        return false;
    return true;
}

QSize PNPDeviceProfile::presetWindowSize(Idiom idiom)
{
    return idiom == Idiom::Tablet ? QSize(1024, 768) : QSize(320, 568);
}

QString PNPDeviceProfile::layoutName() const
{
    return isTablet() ? QStringLiteral("tablet") : QStringLiteral("phone");
}

void PNPDeviceProfile::setWindowSize(const QSize &size)
{
    // Ignores sizes with a zero or negative side, as well as no-change calls.
    if (size == m_windowSize || size.isEmpty())
        return;
    m_windowSize = size;
    emit windowSizeChanged();
}

QString PNPDeviceProfile::orientationName() const
{
    return isPortrait() ? QStringLiteral("portrait") : QStringLiteral("landscape");
}

void PNPDeviceProfile::rotate()
{
    // 320×568 becomes 568×320, which isPortrait() reads as landscape. A square size does not
    // change, so no signal is sent.
    setWindowSize(m_windowSize.transposed());
}
