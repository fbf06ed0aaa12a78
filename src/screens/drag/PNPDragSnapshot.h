#pragma once

#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QtQml/qqmlregistration.h>

Q_MOC_INCLUDE("PNPListCardTableViewCell.h")
Q_MOC_INCLUDE("PNPListView.h")
Q_MOC_INCLUDE("PNPMemberImageView.h")

class PNPListCardTableViewCell;
class PNPListView;
class PNPMember;
class PNPMemberImageView;

// The picture of a dragged item that follows the finger in the drag layer over the columns: a card's
// tile, a list's column or a member's picture, in a frame of the layer's coordinates. Lifted, it is tilted
// and casts a shadow; flying home it glides to its frame over `animationMs`; fading, it goes transparent.
class PNPDragSnapshot : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the drag controller")
    Q_PROPERTY(Kind kind READ kind CONSTANT)
    Q_PROPERTY(QRectF frame READ frame NOTIFY changed)
    Q_PROPERTY(bool lifted READ isLifted NOTIFY changed)
    Q_PROPERTY(int animationMs READ animationMs NOTIFY changed)
    Q_PROPERTY(qreal opacity READ opacity NOTIFY changed)
    Q_PROPERTY(qreal rotation READ rotation NOTIFY changed)
    Q_PROPERTY(qreal shadowOpacity READ shadowOpacity NOTIFY changed)
    Q_PROPERTY(qreal shadowOffset MEMBER shadowOffset CONSTANT)
    Q_PROPERTY(qreal shadowRadius MEMBER shadowRadius CONSTANT)
    Q_PROPERTY(PNPListCardTableViewCell *tile READ tile CONSTANT)
    Q_PROPERTY(PNPListView *listView READ listView CONSTANT)
    Q_PROPERTY(PNPMemberImageView *picture READ picture CONSTANT)
public:
    enum class Kind { Card, List, Member };
    Q_ENUM(Kind)

    // The picked-up look: 5 degrees of tilt and a shadow of this opacity, offset (4, 4), radius 4.
    static constexpr qreal liftedRotationDegrees = 5;
    static constexpr qreal liftedShadowOpacity = 0.33;
    static constexpr qreal shadowOffset = 4;
    static constexpr qreal shadowRadius = 4;
    static constexpr int flyHomeMs = 250;
    static constexpr int fadeMs = 250;

    PNPDragSnapshot(Kind kind, const QRectF &frame, QObject *parent);
    // The tile and the member's picture are the snapshot's own (children of it); the column is not.
    void setTile(PNPListCardTableViewCell *tile);
    void setListView(PNPListView *listView) { m_listView = listView; }
    void setMember(PNPMember *member);

    Kind kind() const { return m_kind; }
    QRectF frame() const { return m_frame; }
    bool isLifted() const { return m_lifted; }
    int animationMs() const { return m_animationMs; }
    qreal opacity() const { return m_opacity; }
    qreal rotation() const { return m_lifted ? liftedRotationDegrees : 0; }
    qreal shadowOpacity() const { return m_lifted ? liftedShadowOpacity : 0; }
    PNPListCardTableViewCell *tile() const { return m_tile; }
    PNPListView *listView() const { return m_listView; }
    PNPMemberImageView *picture() const { return m_picture; }

    // Follows the finger: at once, lifted.
    void moveTo(const QPointF &topLeft);
    // Glides to the frame, straightened and without shadow.
    void flyTo(const QRectF &frame, int animationMs);
    void fadeOut(int animationMs);

signals:
    void changed();

private:
    Kind m_kind;
    QRectF m_frame;
    bool m_lifted = true;
    int m_animationMs = 0;
    qreal m_opacity = 1;
    PNPListCardTableViewCell *m_tile = nullptr;
    QPointer<PNPListView> m_listView;
    PNPMemberImageView *m_picture = nullptr;
};
