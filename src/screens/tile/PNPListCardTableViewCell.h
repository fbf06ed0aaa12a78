#pragma once

#include "PNPCardTileLayout.h"

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <QtQmlIntegration/qqmlintegration.h>

class PNPCard;
class PNPMemberImageView;
class PNPTextMeasurer;

// A card tile: the compact picture of one card in a list column or among the archived cards. It fills its
// parts from the card (reload()) and places them by PNPCardTileLayout, the same numbers the class height
// operation gives a column for its rows. PNPCardTileItem draws what this says.
class PNPListCardTableViewCell : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made in C++")
    QML_ELEMENT
    QML_UNCREATABLE("A tile is made by its column")
    Q_PROPERTY(qreal width READ width WRITE setWidth NOTIFY layoutChanged)
    Q_PROPERTY(qreal rowHeight READ rowHeight NOTIFY layoutChanged)
    Q_PROPERTY(QRectF cardFrame READ cardFrame NOTIFY layoutChanged)
    Q_PROPERTY(QRectF labelsFrame READ labelsFrame NOTIFY layoutChanged)
    Q_PROPERTY(QRectF coverFrame READ coverFrame NOTIFY layoutChanged)
    Q_PROPERTY(bool coverShown READ coverShown NOTIFY layoutChanged)
    Q_PROPERTY(QRectF nameFrame READ nameFrame NOTIFY layoutChanged)
    Q_PROPERTY(bool nameShown READ nameShown NOTIFY layoutChanged)
    Q_PROPERTY(QRectF badgesFrame READ badgesFrame NOTIFY layoutChanged)
    Q_PROPERTY(QRectF membersFrame READ membersFrame NOTIFY layoutChanged)
    Q_PROPERTY(QRectF listNameFrame READ listNameFrame NOTIFY layoutChanged)
    Q_PROPERTY(bool shouldShowListName READ shouldShowListName NOTIFY layoutChanged)
    Q_PROPERTY(QVariantList labelViews READ labelViews NOTIFY layoutChanged)
    Q_PROPERTY(QVariantList badgeViews READ badgeViews NOTIFY layoutChanged)
    Q_PROPERTY(QList<QObject *> memberViews READ memberViews NOTIFY layoutChanged)
    Q_PROPERTY(QVariantList memberOrigins READ memberOrigins NOTIFY layoutChanged)
    Q_PROPERTY(QString name READ name NOTIFY reloaded)
    Q_PROPERTY(QString listName READ listName NOTIFY reloaded)
    Q_PROPERTY(QUrl coverUrl READ coverUrl NOTIFY reloaded)
    Q_PROPERTY(bool saved READ isSaved NOTIFY reloaded)
    Q_PROPERTY(bool highlighted READ isHighlighted NOTIFY cellStateChanged)
    Q_PROPERTY(bool cellStateAnimated READ isCellStateAnimated NOTIFY cellStateChanged)
public:
    static constexpr int cellStateAnimationMs = 250;

    explicit PNPListCardTableViewCell(const PNPCardTileSettings &settings, QObject *parent = nullptr);

    // The row height of a tile showing the card, without building one.
    static qreal cellHeightForCard(
        const PNPCard &card, const PNPCardTileSettings &settings, const PNPTextMeasurer &measurer);

    PNPCard *card() const { return m_card; }
    // Shows the card (reload()).
    void setCard(PNPCard *card);
    // Fills every part again from the card and lays them out.
    Q_INVOKABLE void reload();

    PNPCardTileSettings settings() const { return m_settings; }
    qreal width() const { return m_settings.width; }
    void setWidth(qreal width);
    bool shouldShowListName() const { return m_settings.showsListName; }

    qreal rowHeight() const { return m_layout.rowHeight(); }
    QRectF cardFrame() const { return m_layout.cardFrame(); }
    QRectF labelsFrame() const { return m_layout.labelsFrame(); }
    QRectF coverFrame() const { return m_layout.coverFrame(); }
    bool coverShown() const { return m_layout.coverShown(); }
    QRectF nameFrame() const { return m_layout.nameFrame(); }
    bool nameShown() const { return m_layout.nameShown(); }
    QRectF badgesFrame() const { return m_layout.badgesFrame(); }
    QRectF membersFrame() const { return m_layout.membersFrame(); }
    QRectF listNameFrame() const { return m_layout.listNameFrame(); }
    QVariantList labelViews() const { return m_labelViews; }
    QVariantList badgeViews() const { return m_badgeViews; }
    QList<QObject *> memberViews() const { return m_memberViews; }
    QVariantList memberOrigins() const { return m_memberOrigins; }

    QString name() const { return m_name; }
    // "In list: %@", or "Unknown list" for a card without a list or in an archived one.
    QString listName() const { return m_listName; }
    QUrl coverUrl() const { return m_coverUrl; }
    // The card is on the service (has an identifier); an unsaved one shows pale with grey text.
    bool isSaved() const { return m_saved; }

    // Highlight and selection look the same: the active border and its glow.
    Q_INVOKABLE void setHighlighted(bool highlighted, bool animated);
    Q_INVOKABLE void setSelected(bool selected, bool animated) { setHighlighted(selected, animated); }
    bool isHighlighted() const { return m_highlighted; }
    bool isCellStateAnimated() const { return m_cellStateAnimated; }

signals:
    void reloaded();
    void layoutChanged();
    void cellStateChanged();

private:
    void layOut();

    PNPCardTileSettings m_settings;
    PNPCard *m_card = nullptr; // belongs to the store
    PNPCardTileContent m_content;
    PNPCardTileLayout m_layout;
    QString m_name;
    QString m_listName;
    QUrl m_coverUrl;
    bool m_saved = false;
    QVariantList m_labelViews;
    QVariantList m_badgeViews;
    QList<QObject *> m_memberViews; // children of this
    QVariantList m_memberOrigins;
    bool m_highlighted = false;
    bool m_cellStateAnimated = false;
};
