#pragma once

#include <QString>

#include <functional>

// One row of a card's details block (checklists, attachments, labels, members, due date): its fixed rank,
// whether the card has something for it, its height, what a tap opens and its texts without content. Rows
// with content sort before rows without, each group by rank.
struct PNPCardDetailRow {
    QString key;
    int ordering = 0;
    std::function<bool()> hasContentBlock;
    std::function<qreal()> heightBlock;
    std::function<void()> didSelectBlock;
    QString editableEmptyText;
    QString readonlyEmptyText;

    bool hasContent() const { return hasContentBlock(); }
    qreal height() const { return heightBlock(); }
    void didSelect() const
    {
        if (didSelectBlock)
            didSelectBlock();
    }
    int sortWeight() const { return hasContent() ? ordering : ordering + 100000; }
    static bool compare(const PNPCardDetailRow &a, const PNPCardDetailRow &b)
    {
        return a.sortWeight() < b.sortWeight();
    }
};
