#pragma once

#include "PNPStoreReference.h"

#include <QObject>

class PNPMember;
class PNPMemberImageView;

// A member's picture, full name and "@" user name over the header artwork; the view is
// PNPMemberProfileHeaderView.qml.
class PNPMemberProfileHeaderView : public QObject {
    Q_OBJECT
    Q_PROPERTY(QObject *memberImage READ memberImageObject CONSTANT)
    Q_PROPERTY(QString fullName READ fullName NOTIFY memberChanged)
    Q_PROPERTY(QString userName READ userName NOTIFY memberChanged)
public:
    explicit PNPMemberProfileHeaderView(QObject *parent = nullptr);
    static PNPMemberProfileHeaderView *memberProfileHeaderViewWithMember(PNPMember *member, QObject *parent);

    PNPMember *member() const { return m_member; }
    void setMember(PNPMember *member);
    PNPMemberImageView *memberImage() const { return m_memberImage; }
    QString fullName() const { return m_fullName; }
    QString userName() const { return m_userName; }

signals:
    void memberChanged();

private:
    QObject *memberImageObject() const;

    PNPStoreReference<PNPMember> m_member;
    PNPMemberImageView *m_memberImage;
    QString m_fullName;
    QString m_userName;
};
