#pragma once

#include <QImage>
#include <QObject>
#include <QStringList>

#include <memory>

class PNPStandardScreenContext;
class QQmlApplicationEngine;
class QQuickItem;
class QQuickWindow;

// The application's window (Main.qml and its views) over a test's screen facilities, for tests that look
// at what is drawn. The views' QML module comes with the application's shell library.
class GuiWindow : public QObject {
    Q_OBJECT
public:
    explicit GuiWindow(PNPStandardScreenContext *screens);
    ~GuiWindow() override;

    QQuickWindow *window() const;
    // The first visible item of that object name, or nullptr.
    QQuickItem *visibleItem(const QString &objectName) const;
    // Texts on screen that do not fit their label (elided or cut to fewer lines).
    QStringList truncatedTexts() const;
    QImage grab() const;

private:
    std::unique_ptr<QQmlApplicationEngine> m_engine;
};
