#pragma once

#include <QObject>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

Q_MOC_INCLUDE("PNPBoardMembersModel.h")

class PNPBoardMembersModel;

// The board's sidebar: a panel at the right edge of the screen with the board's members and its activity.
// It is hidden when the board appears and slides in and out: a tap on its dongle toggles it, a drag moves
// it with the finger and on release it goes the way a fast flick points, else to the nearer side. What it
// reveals is the room the columns make for it on the right.
class PNPBoardSidebar : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the board screen")
    Q_PROPERTY(qreal viewWidth READ viewWidth WRITE setViewWidth NOTIFY positionChanged)
    Q_PROPERTY(qreal panelWidth READ panelWidth NOTIFY positionChanged)
    Q_PROPERTY(qreal x READ x NOTIFY positionChanged)
    Q_PROPERTY(int animationMs READ animationMs NOTIFY positionChanged)
    Q_PROPERTY(qreal revealedAmount READ revealedAmount NOTIFY positionChanged)
    Q_PROPERTY(bool showing READ isSidebarShowing NOTIFY positionChanged)
    Q_PROPERTY(qreal shadowOpacity READ shadowOpacity NOTIFY positionChanged)
    Q_PROPERTY(qreal dongleSize READ dongleSize CONSTANT)
    Q_PROPERTY(qreal edgeStripWidth READ edgeStripWidth CONSTANT)
    Q_PROPERTY(qreal dongleRotation READ dongleRotation NOTIFY positionChanged)
    Q_PROPERTY(QString dongleGlyph READ dongleGlyph CONSTANT)
    Q_PROPERTY(bool scrollsToTop READ scrollsToTop NOTIFY positionChanged)
    Q_PROPERTY(bool available READ isAvailable NOTIFY availableChanged)
    Q_PROPERTY(QString membersTitle READ membersTitle CONSTANT)
    Q_PROPERTY(QString activityTitle READ activityTitle CONSTANT)
    Q_PROPERTY(PNPBoardMembersModel *members READ members CONSTANT)
public:
    static constexpr qreal defaultPanelWidth = 320;
    static constexpr qreal dongleSide = 44;
    // The strip along the screen's right edge that a drag of the panel may start on.
    static constexpr qreal edgeStripSide = 8;
    static constexpr int moveMs = 250;
    static constexpr qreal shadowOpacityShown = 0.33;
    // A release at least this fast (points per second) goes the way it points.
    static constexpr qreal flickVelocity = 1000;
    // How far the panel comes out before its shadow is at full strength.
    static constexpr qreal shadowRampDistance = 40;

    explicit PNPBoardSidebar(PNPBoardMembersModel *members, QObject *parent = nullptr);

    PNPBoardMembersModel *members() const { return m_members; }

    // ---- Position ----
    qreal viewWidth() const { return m_viewWidth; }
    // The screen's width; a hidden panel stays just outside it, a shown one keeps its revealed amount.
    void setViewWidth(qreal width);
    // Its usual width, narrower on a screen that would leave no room for the dongle beside it.
    qreal panelWidth() const;
    qreal x() const { return m_x; }
    // How long the last move is animated (0: it happened at once).
    int animationMs() const { return m_animationMs; }
    qreal minSidebarLeft() const { return m_viewWidth - panelWidth(); }
    qreal maxSidebarLeft() const { return m_viewWidth; }
    qreal revealedAmount() const { return maxSidebarLeft() - m_x; }
    bool isSidebarShowing() const { return m_x < m_viewWidth; }
    qreal shadowOpacity() const { return m_shadowOpacity; }
    qreal dongleSize() const { return dongleSide; }
    qreal edgeStripWidth() const { return edgeStripSide; }
    static QString dongleGlyph();
    // The dongle's arrow turns by half a turn as the panel comes out (degrees).
    qreal dongleRotation() const;
    // The panel's table answers the status bar's scroll-to-top only while the panel shows.
    bool scrollsToTop() const { return revealedAmount() > 0; }

    // The panel and its dongle are offered only while the board can be shown; becoming unavailable hides
    // the panel at once.
    bool isAvailable() const { return m_available; }
    void setAvailable(bool available);

    Q_INVOKABLE void showSidebarAnimated(bool animated);
    Q_INVOKABLE void hideSidebarAnimated(bool animated);
    Q_INVOKABLE void didTapDongle();
    // A drag of the panel moved by `dx` since the last report; then it ended (or was cancelled) at
    // `velocityX` points per second.
    Q_INVOKABLE void didPanSidebar(qreal dx);
    Q_INVOKABLE void didEndPanningSidebar(qreal velocityX);

    void scrollToTop() { emit scrollToTopRequested(); }

    QString membersTitle() const;
    QString activityTitle() const;

signals:
    void positionChanged();
    void availableChanged();
    // The panel moved (didTranslateSidebar): the columns' right inset follows the revealed amount.
    void sidebarTranslated(qreal revealedAmount);
    // The panel's table goes back to its top (another board is shown).
    void scrollToTopRequested();

private:
    void moveTo(qreal x, int durationMs, bool keepShadow);
    void didFinishMoving();

    PNPBoardMembersModel *m_members;
    qreal m_viewWidth = 0;
    qreal m_x = 0;
    int m_animationMs = 0;
    qreal m_shadowOpacity = 0;
    bool m_available = true;
    QTimer m_moveTimer;
};
