#pragma once

#include <QDateTime>
#include <QList>

class PNPAction;
class PNPManagedObject;

// The paged history of a board (its activity), a card (its activity) or a member (his notifications):
// the range of dates known to be loaded without gaps, and the actions inside it.
class PNPModelWithSubmodels {
public:
    // Throws PNPInternalInconsistencyException for an object that is not a board, card or member.
    explicit PNPModelWithSubmodels(PNPManagedObject *model);

    PNPManagedObject *model() const { return m_model; }

    QDateTime dateNewestSubmodel() const;
    void setDateNewestSubmodel(const QDateTime &date);
    QDateTime dateOldestSubmodel() const;
    void setDateOldestSubmodel(const QDateTime &date);

    // Board and card: adds the actions to the model's activity; member: makes them his notifications.
    void addSubmodels(const QList<PNPAction *> &actions);
    // The actions dated within the range (inclusive), newest first; none while either date is missing. A
    // board's or card's activity never includes notifications.
    QList<PNPAction *> contiguousSubmodels() const;
    // The model's own save (a board also counts its lists).
    bool save();

private:
    enum class Kind { Board, Card, Member };
    PNPManagedObject *m_model;
    Kind m_kind;
    int m_newestKey;
    int m_oldestKey;
};
