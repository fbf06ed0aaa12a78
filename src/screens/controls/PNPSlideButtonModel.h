#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>

// The rules of the slide-to-confirm control (the view is PNPSlideButton.qml): a thumb 62 points wide
// that follows horizontal drags within the track, a label that fades as the thumb moves, and an action
// that fires on release only when the thumb reached the track's right end; otherwise the thumb slides back.
// A disabled control shows at half opacity and ignores drags.
class PNPSlideButtonModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal trackWidth READ trackWidth WRITE setTrackWidth NOTIFY geometryChanged)
    Q_PROPERTY(qreal thumbWidth READ thumbWidth CONSTANT)
    Q_PROPERTY(qreal thumbOffset READ thumbOffset NOTIFY geometryChanged)
    Q_PROPERTY(qreal labelOpacity READ labelOpacity NOTIFY geometryChanged)
    Q_PROPERTY(bool returning READ isReturning NOTIFY geometryChanged)
    Q_PROPERTY(bool enabled READ isEnabled WRITE setEnabled NOTIFY enabledChanged)
    Q_PROPERTY(qreal opacity READ opacity NOTIFY enabledChanged)
public:
    static constexpr qreal defaultThumbWidth = 62;
    static constexpr int returnAnimationMs = 150;

    explicit PNPSlideButtonModel(QObject *parent = nullptr);

    qreal trackWidth() const { return m_trackWidth; }
    void setTrackWidth(qreal width);
    qreal thumbWidth() const { return defaultThumbWidth; }
    // The thumb's offset from the start of the track.
    qreal thumbOffset() const { return m_thumbOffset; }
    // 1 − 2x / (track width − thumb width), never below 0.
    qreal labelOpacity() const;
    // The thumb is sliding back to the start (the view animates it over returnAnimationMs).
    bool isReturning() const { return m_returning; }

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    qreal opacity() const { return m_enabled ? 1.0 : 0.5; }

    // The target and its action, set together; the action receives the control.
    void setTargetAction(QObject *target, std::function<void(PNPSlideButtonModel *)> action);

    // The thumb was dragged to this offset (clamped to the track).
    Q_INVOKABLE void dragTo(qreal offset);
    // The finger let go.
    Q_INVOKABLE void release();

signals:
    void geometryChanged();
    void enabledChanged();
    // The action fired.
    void triggered();

private:
    qreal maximumOffset() const;

    qreal m_trackWidth = 0;
    qreal m_thumbOffset = 0;
    bool m_returning = false;
    bool m_enabled = true;
    QObject *m_targetObject = nullptr;
    QMetaObject::Connection m_targetGuard;
    std::function<void(PNPSlideButtonModel *)> m_action;
};
