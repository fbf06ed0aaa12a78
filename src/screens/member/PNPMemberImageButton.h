#pragma once

#include <QObject>
#include <QRectF>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

class PNPMember;
class PNPMemberImageView;

// A member's picture as a button: the picture (which takes no touches itself) centred in the button, and
// a dark overlay of the picture's size and corners while the button is pressed. The member, the corner
// radius and the initials' size belong to the picture; the view (PNPMemberImageButton.qml) draws what
// this says and reports presses and taps.
class PNPMemberImageButton : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by its screen")
    Q_PROPERTY(PNPMemberImageView *memberImageView READ memberImageView CONSTANT)
    Q_PROPERTY(qreal cornerRadius READ cornerRadius WRITE setCornerRadius NOTIFY layoutChanged)
    Q_PROPERTY(qreal fontSize READ fontSize WRITE setFontSize NOTIFY layoutChanged)
    Q_PROPERTY(QSizeF size READ size WRITE setSize NOTIFY layoutChanged)
    Q_PROPERTY(
        QSizeF memberImageViewSize READ memberImageViewSize WRITE setMemberImageViewSize NOTIFY layoutChanged)
    // Where the picture and the overlay go in the button.
    Q_PROPERTY(QRectF memberImageViewFrame READ memberImageViewFrame NOTIFY layoutChanged)
    Q_PROPERTY(bool highlighted READ isHighlighted WRITE setHighlighted NOTIFY highlightedChanged)
    Q_PROPERTY(bool highlightedOverlayShown READ isHighlighted NOTIFY highlightedChanged)
public:
    // The button's and the picture's size until they are set.
    static constexpr qreal defaultSize = 40;

    explicit PNPMemberImageButton(QObject *parent = nullptr);

    PNPMemberImageView *memberImageView() const { return m_memberImageView; }
    PNPMember *member() const;
    void setMember(PNPMember *member);
    qreal cornerRadius() const;
    void setCornerRadius(qreal radius);
    qreal fontSize() const;
    void setFontSize(qreal size);

    QSizeF size() const { return m_size; }
    void setSize(const QSizeF &size);
    QSizeF memberImageViewSize() const { return m_memberImageViewSize; }
    // The picture's and the overlay's size; both are centred in the button.
    void setMemberImageViewSize(const QSizeF &size);
    QRectF memberImageViewFrame() const;

    bool isHighlighted() const { return m_highlighted; }
    void setHighlighted(bool highlighted);

    // Draws the picture again from its member.
    Q_INVOKABLE void reload();
    // The view was tapped.
    Q_INVOKABLE void tap() { emit tapped(); }

signals:
    void layoutChanged();
    void highlightedChanged();
    void tapped();

private:
    PNPMemberImageView *m_memberImageView; // child
    QSizeF m_size { defaultSize, defaultSize };
    QSizeF m_memberImageViewSize { defaultSize, defaultSize };
    bool m_highlighted = false;
};
