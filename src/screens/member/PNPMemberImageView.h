#pragma once

#include "PNPStoreReference.h"

#include <QColor>
#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class PNPMember;

// A member's picture as the views draw it: his initials, or his uploaded picture when he has one, a pale
// overlay for a deactivated (ghost) member, the admin stripes, and the selection look. The view
// (PNPMemberImageView.qml) draws what this says; reload() decides it again from the member.
class PNPMemberImageView : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made in C++")
    Q_PROPERTY(qreal cornerRadius READ cornerRadius WRITE setCornerRadius NOTIFY lookChanged)
    Q_PROPERTY(qreal fontSize READ fontSize WRITE setFontSize NOTIFY lookChanged)
    Q_PROPERTY(bool selected READ isSelected WRITE setSelected NOTIFY lookChanged)
    Q_PROPERTY(bool showsDeactivatedOverlay READ showsDeactivatedOverlay WRITE setShowsDeactivatedOverlay
            NOTIFY lookChanged)
    Q_PROPERTY(
        bool showsAdminIndicator READ showsAdminIndicator WRITE setShowsAdminIndicator NOTIFY lookChanged)
    Q_PROPERTY(QColor backgroundColor READ backgroundColor NOTIFY lookChanged)
    Q_PROPERTY(QColor borderColor READ borderColor NOTIFY lookChanged)
    Q_PROPERTY(QString initials READ initials NOTIFY reloaded)
    Q_PROPERTY(bool initialsShown READ initialsShown NOTIFY reloaded)
    Q_PROPERTY(bool pictureShown READ pictureShown NOTIFY reloaded)
    Q_PROPERTY(QUrl pictureUrl READ pictureUrl NOTIFY reloaded)
    Q_PROPERTY(bool ghostOverlayShown READ ghostOverlayShown NOTIFY reloaded)
    Q_PROPERTY(bool adminIndicatorShown READ adminIndicatorShown NOTIFY reloaded)
public:
    static constexpr qreal defaultCornerRadius = 4;
    static constexpr qreal defaultFontSize = 15;

    explicit PNPMemberImageView(QObject *parent = nullptr);

    PNPMember *member() const { return m_member; }
    // A different member redraws.
    void setMember(PNPMember *member);

    qreal cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(qreal radius);
    qreal fontSize() const { return m_fontSize; }
    void setFontSize(qreal size);
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    bool showsDeactivatedOverlay() const { return m_showsDeactivatedOverlay; }
    void setShowsDeactivatedOverlay(bool shows);
    bool showsAdminIndicator() const { return m_showsAdminIndicator; }
    void setShowsAdminIndicator(bool shows);

    QColor backgroundColor() const;
    QColor borderColor() const;
    QString initials() const { return m_initials; }
    bool initialsShown() const { return !m_pictureShown; }
    bool pictureShown() const { return m_pictureShown; }
    QUrl pictureUrl() const { return m_pictureUrl; }
    bool ghostOverlayShown() const { return m_ghostOverlayShown; }
    bool adminIndicatorShown() const { return m_showsAdminIndicator; }

    // Decides again from the member what shows.
    Q_INVOKABLE virtual void reload();
    // The view's picture at `url` finished loading (`ready`) or is loading or failed (not ready). Only a
    // picture that announces arrivals cares.
    Q_INVOKABLE virtual void pictureStatusChanged(const QUrl &url, bool ready)
    {
        Q_UNUSED(url)
        Q_UNUSED(ready)
    }

signals:
    void lookChanged();
    void reloaded();

private:
    PNPStoreReference<PNPMember> m_member;
    qreal m_cornerRadius = defaultCornerRadius;
    qreal m_fontSize = defaultFontSize;
    bool m_selected = false;
    bool m_showsDeactivatedOverlay = false;
    bool m_showsAdminIndicator = false;
    QString m_initials;
    bool m_pictureShown = false;
    QUrl m_pictureUrl;
    bool m_ghostOverlayShown = false;
};

// A member picture that says when a newly asked-for picture has arrived: after reload(), the view
// reports the picture's loading through pictureStatusChanged(), and didReloadImage() is emitted once the
// picture now asked for is ready (at once when it was already showing).
class PNPNotifyingMemberImageView : public PNPMemberImageView {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made in C++")
public:
    using PNPMemberImageView::PNPMemberImageView;

    void reload() override;
    void pictureStatusChanged(const QUrl &url, bool ready) override;

signals:
    void didReloadImage();

private:
    QUrl m_loadedUrl;
    bool m_awaitingPicture = false;
};
