/*
 * Keeps the last height reported by the input method and a simulated height. keyboardHeight()
 * prefers the simulated one, and keyboardChanged fires only when a stored value really changes.
 */
#include "PNPKeyboardTracker.h"

#include <QGuiApplication>
#include <QInputMethod>

PNPKeyboardTracker::PNPKeyboardTracker(QObject *parent)
    : QObject(parent)
{
}

void PNPKeyboardTracker::followInputMethod()
{
    QInputMethod *inputMethod = QGuiApplication::inputMethod();
    // With no input method, only the simulated height can make the keyboard visible.
    if (!inputMethod)
        return;
    const auto update = [this, inputMethod] {
        const qreal height = inputMethod->isVisible() ? inputMethod->keyboardRectangle().height() : 0;
        // Shifted by 1 because qFuzzyCompare does not work against 0.
        if (qFuzzyCompare(height + 1, m_inputMethodHeight + 1))
            return;
        m_inputMethodHeight = height;
        emit keyboardChanged();
    };
    connect(inputMethod, &QInputMethod::keyboardRectangleChanged, this, update);
    connect(inputMethod, &QInputMethod::visibleChanged, this, update);
}

qreal PNPKeyboardTracker::keyboardHeight() const
{
    // Any positive simulated height completely hides the input method's height. A zero or negative
    // one falls back to the input method's height.
    return m_simulatedHeight > 0 ? m_simulatedHeight : m_inputMethodHeight;
}

void PNPKeyboardTracker::setSimulatedHeight(qreal height)
{
    if (qFuzzyCompare(height + 1, m_simulatedHeight + 1))
        return;
    m_simulatedHeight = height;
    emit keyboardChanged();
}
