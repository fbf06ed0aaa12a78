#pragma once

#include "PNPPermissionLevel.h"

#include <QString>

#include <utility>

// One entry of the board-settings choosers: a permission level with its texts and picture.
class PNPPermissionChoice {
public:
    PNPPermissionChoice() = default;
    PNPPermissionChoice(QString title, QString subtitle, QString imageName, quint32 permissionLevel)
        : m_title(std::move(title))
        , m_subtitle(std::move(subtitle))
        , m_imageName(std::move(imageName))
        , m_permissionLevel(permissionLevel)
    {
    }

    QString title() const { return m_title; }
    void setTitle(const QString &title) { m_title = title; }
    QString subtitle() const { return m_subtitle; }
    void setSubtitle(const QString &subtitle) { m_subtitle = subtitle; }
    // The name of the picture shown beside the choice; empty when it has none.
    QString imageName() const { return m_imageName; }
    void setImageName(const QString &imageName) { m_imageName = imageName; }
    quint32 permissionLevel() const { return m_permissionLevel; }
    void setPermissionLevel(quint32 level) { m_permissionLevel = level; }

private:
    QString m_title;
    QString m_subtitle;
    QString m_imageName;
    quint32 m_permissionLevel = PNPPermissionLevelDisabled;
};
