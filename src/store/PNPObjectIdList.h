#pragma once

#include <QList>
#include <QSet>

#include <algorithm>

// The object ids of a to-many relationship: insertion order for stable iteration, and constant-time
// membership, which relationships of thousands of members (a board's cards or actions) need. Most lists are
// short (a card's members, an attachment's previews): up to a few ids they are scanned, so that the many
// small lists of a mapping cost no hash table each.
class PNPObjectIdList {
public:
    PNPObjectIdList() = default;
    explicit PNPObjectIdList(const QList<qint64> &ids)
    {
        for (qint64 id : ids)
            append(id);
    }

    bool contains(qint64 id) const { return isScanned() ? m_order.contains(id) : m_members.contains(id); }
    void append(qint64 id)
    {
        if (contains(id))
            return;
        m_order.append(id);
        if (!isScanned())
            m_members.isEmpty() ? void(m_members = QSet<qint64>(m_order.cbegin(), m_order.cend()))
                                : void(m_members.insert(id));
    }
    bool remove(qint64 id)
    {
        if (!contains(id))
            return false;
        m_order.removeOne(id);
        if (isScanned())
            m_members.clear();
        else
            m_members.remove(id);
        return true;
    }
    qsizetype size() const { return m_order.size(); }
    bool isEmpty() const { return m_order.isEmpty(); }
    bool hasSameMembers(const PNPObjectIdList &other) const
    {
        return size() == other.size()
            && std::all_of(other.begin(), other.end(), [this](qint64 id) { return contains(id); });
    }
    const QList<qint64> &ids() const { return m_order; }
    QList<qint64>::const_iterator begin() const { return m_order.begin(); }
    QList<qint64>::const_iterator end() const { return m_order.end(); }

private:
    static constexpr qsizetype kScannedSize = 16;
    bool isScanned() const { return m_order.size() <= kScannedSize; }

    QList<qint64> m_order;
    QSet<qint64> m_members; // empty while the list is scanned
};
