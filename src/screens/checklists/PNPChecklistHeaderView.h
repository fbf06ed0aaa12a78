#pragma once

#include "PNPStoreReference.h"

#include <QObject>
#include <QRectF>
#include <QtQml/qqmlregistration.h>

class PNPChecklist;

// The header row of one checklist: its name (editable unless read-only), the completion percentage, the
// progress bar and the menu button (hidden when read-only). The screen places it and fills it.
class PNPChecklistHeaderView : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made in C++")
    Q_PROPERTY(QRectF frame READ frame NOTIFY frameChanged)
    Q_PROPERTY(QString name READ name NOTIFY contentChanged)
    Q_PROPERTY(bool readOnly READ isReadOnly NOTIFY contentChanged)
    Q_PROPERTY(QString completionPercentText READ completionPercentText NOTIFY contentChanged)
    Q_PROPERTY(QRectF progressContainerFrame READ progressContainerFrame NOTIFY frameChanged)
    Q_PROPERTY(qreal progressWidth READ progressWidth NOTIFY contentChanged)
    Q_PROPERTY(bool progressAnimated READ isProgressAnimated NOTIFY contentChanged)
public:
    static constexpr qreal height = 70;
    static constexpr qreal nameRowHeight = 44;
    static constexpr qreal leftInset = 14;
    static constexpr qreal percentWidth = 44;
    static constexpr qreal progressHeight = 8;

    PNPChecklistHeaderView(PNPChecklist *checklist, QObject *parent = nullptr);

    PNPChecklist *checklist() const { return m_checklist; }
    QRectF frame() const { return m_frame; }
    // The row's frame and the space kept free right of the progress bar.
    void setFrame(const QRectF &frame, qreal progressRightPadding);

    // Shows the checklist's name and completion; the bar's fill moves animated when asked.
    void reloadWithReadOnly(bool readOnly, bool animated);
    // The name field shows this text (after a rename, or the current name again after an empty one).
    void showName(const QString &name);

    QString name() const { return m_name; }
    bool isReadOnly() const { return m_readOnly; }
    // "%.0f%%" of 100 x completion: one checked item of three reads "33%".
    QString completionPercentText() const { return m_percentText; }
    QRectF progressContainerFrame() const { return m_progressFrame; }
    // floor(bar width x completion).
    qreal progressWidth() const { return m_progressWidth; }
    bool isProgressAnimated() const { return m_progressAnimated; }

    static QString percentTextFor(float completion);

signals:
    void frameChanged();
    void contentChanged();

private:
    PNPStoreReference<PNPChecklist> m_checklist;
    QRectF m_frame;
    QRectF m_progressFrame;
    QString m_name;
    bool m_readOnly = true;
    QString m_percentText;
    float m_completion = 0;
    qreal m_progressWidth = 0;
    bool m_progressAnimated = false;
};
