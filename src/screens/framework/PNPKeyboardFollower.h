#pragma once

#include <QMetaObject>

#include <functional>

class QObject;

// The keyboard's height as one screen sees it: followed only while the screen asks (between its appearance
// and disappearance), 0 otherwise or while the keyboard is hidden; `changed` runs on each change.
class PNPKeyboardFollower {
public:
    PNPKeyboardFollower(QObject *owner, std::function<void()> changed);
    ~PNPKeyboardFollower();
    PNPKeyboardFollower(const PNPKeyboardFollower &) = delete;
    PNPKeyboardFollower &operator=(const PNPKeyboardFollower &) = delete;

    void setFollowing(bool following);
    qreal height() const { return m_height; }

private:
    void update();

    QObject *m_owner;
    std::function<void()> m_changed;
    QMetaObject::Connection m_connection;
    bool m_following = false;
    qreal m_height = 0;
};
