/*
 * Declares the profile header object that the QML view binds to. The picture object is fixed for
 * the header's life, and both name labels change only through setMember(), which announces
 * memberChanged.
 */
#pragma once

#include "PNPStoreReference.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

// Gives moc the picture's full type for the CONSTANT memberImage property.
Q_MOC_INCLUDE("PNPMemberImageView.h")

class PNPMember;
class PNPMemberImageView;

// A member's picture, full name and "@" user name over the header artwork; the view is
// PNPMemberProfileHeaderView.qml.
class PNPMemberProfileHeaderView : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made in C++")
    Q_PROPERTY(PNPMemberImageView *memberImage READ memberImage CONSTANT)
    Q_PROPERTY(QString fullName READ fullName NOTIFY memberChanged)
    Q_PROPERTY(QString userName READ userName NOTIFY memberChanged)
public:
    explicit PNPMemberProfileHeaderView(QObject *parent = nullptr);
    // Creates a header with the given parent and fills it for member at once; a null member gives
    // empty labels.
    static PNPMemberProfileHeaderView *memberProfileHeaderViewWithMember(PNPMember *member, QObject *parent);

    PNPMember *member() const { return m_member; }
    void setMember(PNPMember *member);
    PNPMemberImageView *memberImage() const { return m_memberImage; }
    QString fullName() const { return m_fullName; }
    QString userName() const { return m_userName; }

signals:
    void memberChanged();

private:
    PNPStoreReference<PNPMember> m_member;
    PNPMemberImageView *m_memberImage;
    QString m_fullName;
    QString m_userName;
};
