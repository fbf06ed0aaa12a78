#pragma once

#include <QList>
#include <QSet>

// The object ids of a to-many relationship: insertion order for stable iteration, and constant-time
// membership, which relationships of thousands of members (a board's cards or actions) need.
class PNPObjectIdList {
public:
    PNPObjectIdList() = default;
    explicit PNPObjectIdList(const QList<qint64> &ids)
    {
        for (qint64 id : ids)
            append(id);
    }

    bool contains(qint64 id) const { return m_members.contains(id); }
    void append(qint64 id)
    {
        if (!m_members.contains(id)) {
            m_members.insert(id);
            m_order.append(id);
        }
    }
    bool remove(qint64 id)
    {
        if (!m_members.remove(id))
            return false;
        m_order.removeOne(id);
        return true;
    }
    qsizetype size() const { return m_order.size(); }
    bool isEmpty() const { return m_order.isEmpty(); }
    bool hasSameMembers(const PNPObjectIdList &other) const { return m_members == other.m_members; }
    const QList<qint64> &ids() const { return m_order; }
    QList<qint64>::const_iterator begin() const { return m_order.begin(); }
    QList<qint64>::const_iterator end() const { return m_order.end(); }

private:
    QList<qint64> m_order;
    QSet<qint64> m_members;
};
