#pragma once

#include <QObject>
#include <QSize>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The device the screens lay themselves out for: phone or tablet (chosen with --layout), the window's size
// (a preset per idiom, portrait or landscape by its aspect), and the facts the screens ask the platform
// about (status bar height, system version, camera).
class PNPDeviceProfile : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made in C++")
    Q_PROPERTY(bool tablet READ isTablet CONSTANT)
    Q_PROPERTY(bool phone READ isPhone CONSTANT)
    Q_PROPERTY(QString layoutName READ layoutName CONSTANT)
    Q_PROPERTY(int windowWidth READ windowWidth NOTIFY windowSizeChanged)
    Q_PROPERTY(int windowHeight READ windowHeight NOTIFY windowSizeChanged)
    Q_PROPERTY(bool portrait READ isPortrait NOTIFY windowSizeChanged)
    Q_PROPERTY(int statusBarHeight READ statusBarHeight CONSTANT)
public:
    enum class Idiom { Phone, Tablet };
    Q_ENUM(Idiom)

    explicit PNPDeviceProfile(Idiom idiom, QObject *parent = nullptr);

    // Reads "phone" or "tablet"; false for any other name.
    static bool idiomFromName(const QString &name, Idiom *idiom);
    // Phone 320×568 (portrait), tablet 1024×768 (landscape).
    static QSize presetWindowSize(Idiom idiom);

    Idiom idiom() const { return m_idiom; }
    bool isTablet() const { return m_idiom == Idiom::Tablet; }
    bool isPhone() const { return m_idiom == Idiom::Phone; }
    // The folder of the layout's views: "phone" or "tablet".
    QString layoutName() const;

    QSize windowSize() const { return m_windowSize; }
    int windowWidth() const { return m_windowSize.width(); }
    int windowHeight() const { return m_windowSize.height(); }
    void setWindowSize(const QSize &size);
    bool isPortrait() const { return m_windowSize.height() >= m_windowSize.width(); }
    // "portrait" or "landscape", as picture names use it.
    QString orientationName() const;
    // Swaps width and height (the desktop's stand-in for turning the device).
    Q_INVOKABLE void rotate();

    int statusBarHeight() const { return 20; }
    QString systemVersion() const { return QStringLiteral("7.0"); }

signals:
    void windowSizeChanged();

private:
    Idiom m_idiom;
    QSize m_windowSize;
};
