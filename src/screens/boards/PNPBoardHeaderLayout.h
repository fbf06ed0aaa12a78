#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// A button of the board's header: its title, an optional badge, and its place in the header. A tap is
// announced with `tapped`; the board screen decides what it opens.
class PNPBoardHeaderButton : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the board screen")
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString badgeText READ badgeText NOTIFY changed)
    Q_PROPERTY(qreal x READ x NOTIFY changed)
    Q_PROPERTY(qreal y READ y NOTIFY changed)
    Q_PROPERTY(qreal width READ width NOTIFY changed)
    Q_PROPERTY(qreal height READ height CONSTANT)
    Q_PROPERTY(qreal titleInset READ titleInset CONSTANT)
    Q_PROPERTY(qreal badgeWidth READ badgeWidth NOTIFY changed)
    Q_PROPERTY(int animationMs READ animationMs NOTIFY changed)
public:
    static constexpr qreal buttonHeight = 44;
    // Room on each side of the title, and between the title and the badge.
    static constexpr qreal inset = 10;
    static constexpr qreal fontSize = 15;

    explicit PNPBoardHeaderButton(const QString &title, QObject *parent = nullptr);

    QString title() const { return m_title; }
    QString badgeText() const { return m_badgeText; }
    // The button fits its title and badge again, keeping its right edge (the view animates it as asked).
    void setBadgeText(const QString &text, bool animated = false);
    bool lastChangeAnimated() const { return m_lastChangeAnimated; }
    // How long the view takes to follow the last change.
    int animationMs() const;
    qreal x() const { return m_x; }
    qreal y() const { return m_y; }
    qreal width() const;
    qreal height() const { return buttonHeight; }
    qreal titleInset() const { return inset; }
    // The badge's own width, 0 without badge text.
    qreal badgeWidth() const { return m_badgeWidth; }
    void setPosition(qreal x, qreal y);

    // The view reports a tap with the button's rectangle in window coordinates (where a popover points).
    Q_INVOKABLE void tap(const QRectF &rectInWindow);

signals:
    void changed();
    void tapped(const QRectF &rectInWindow);

private:
    // Measures the title and the badge.
    void measure();

    QString m_title;
    QString m_badgeText;
    qreal m_titleWidth = 0;
    qreal m_badgeWidth = 0;
    bool m_lastChangeAnimated = false;
    qreal m_x = 0;
    qreal m_y = 0;
};

// The geometry of the board's header: the dismiss and archive buttons at the left, the title (visibility
// mark, board name, organization name) after it, and the layout's buttons at the right, placed right to left
// with the last one ending 36 points before the right edge, each 44 points high at the header's bottom. The
// title takes the room up to the first right button, less the title button's icon and the visibility mark.
class PNPBoardHeaderLayout : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the board screen")
    Q_PROPERTY(qreal width READ width WRITE setWidth NOTIFY layoutChanged)
    Q_PROPERTY(qreal height READ height CONSTANT)
    Q_PROPERTY(qreal dismissButtonWidth READ dismissButtonWidth CONSTANT)
    Q_PROPERTY(QString dismissGlyph READ dismissGlyph CONSTANT)
    Q_PROPERTY(qreal archiveButtonX READ archiveButtonX CONSTANT)
    Q_PROPERTY(QString archiveGlyph READ archiveGlyph CONSTANT)
    Q_PROPERTY(qreal titleLeft READ titleLeft CONSTANT)
    Q_PROPERTY(qreal titleWidth READ titleWidth NOTIFY layoutChanged)
    Q_PROPERTY(qreal iconWidth READ iconWidth WRITE setIconWidth NOTIFY layoutChanged)
    Q_PROPERTY(qreal titleButtonIconWidth READ titleButtonIconWidth NOTIFY layoutChanged)
    Q_PROPERTY(qreal iconSpacing READ iconSpacing CONSTANT)
    Q_PROPERTY(QList<QObject *> rightButtons READ rightButtonObjects NOTIFY rightButtonsChanged)
public:
    static constexpr qreal headerHeight = 52;
    static constexpr qreal rightMargin = 36;
    static constexpr qreal dismissWidth = 44;
    static constexpr qreal titleGap = 8;
    static constexpr qreal markSpacing = 5;

    explicit PNPBoardHeaderLayout(QObject *parent = nullptr);

    qreal width() const { return m_width; }
    void setWidth(qreal width);
    qreal height() const { return headerHeight; }
    qreal dismissButtonWidth() const { return dismissWidth; }
    static QString dismissGlyph();
    qreal archiveButtonX() const { return dismissWidth; }
    static QString archiveGlyph();
    qreal titleLeft() const { return 2 * dismissWidth + titleGap; }
    // Width of the visibility mark; 0 when it does not show.
    qreal iconWidth() const { return m_iconWidth; }
    void setIconWidth(qreal width);
    qreal iconSpacing() const { return markSpacing; }
    qreal titleButtonIconWidth() const { return m_titleButtonIconWidth; }
    void setTitleButtonIconWidth(qreal width);
    qreal titleWidth() const;

    const QList<PNPBoardHeaderButton *> &rightButtons() const { return m_rightButtons; }
    // The layout's buttons, left to right (not owned).
    void setRightButtons(const QList<PNPBoardHeaderButton *> &buttons);
    // Places the buttons again (the header's width or a button's width changed).
    void layoutButtons();

signals:
    void layoutChanged();
    void rightButtonsChanged();

private:
    QList<QObject *> rightButtonObjects() const;

    QList<PNPBoardHeaderButton *> m_rightButtons;
    qreal m_width = 0;
    qreal m_iconWidth = 0;
    qreal m_titleButtonIconWidth = 0;
    bool m_layingOut = false;
};
