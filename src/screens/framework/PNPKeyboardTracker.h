#pragma once

#include <QObject>
#include <QRectF>

// The on-screen keyboard as the screens see it: its height and whether it shows. It follows the input
// method where there is one with a keyboard rectangle; on the desktop, which has no on-screen keyboard,
// a simulated height (a setting, or tests) stands in so that the keyboard rules still run.
class PNPKeyboardTracker : public QObject {
    Q_OBJECT
    Q_PROPERTY(qreal keyboardHeight READ keyboardHeight NOTIFY keyboardChanged)
    Q_PROPERTY(bool visible READ isVisible NOTIFY keyboardChanged)
public:
    explicit PNPKeyboardTracker(QObject *parent = nullptr);

    // Starts following QGuiApplication's input method.
    void followInputMethod();

    qreal keyboardHeight() const;
    bool isVisible() const { return keyboardHeight() > 0; }
    // A keyboard of this height is shown (0: none), whatever the input method says.
    void setSimulatedHeight(qreal height);

signals:
    void keyboardChanged();

private:
    qreal m_inputMethodHeight = 0;
    qreal m_simulatedHeight = 0;
};
