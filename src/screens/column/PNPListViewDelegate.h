#pragma once

#include <QString>

class PNPListCardTableViewCell;
class PNPListView;

// What a column tells the board, and the board's say over selections.
class PNPListViewDelegate {
public:
    virtual ~PNPListViewDelegate() = default;
    virtual void listViewDidSelectCardView(PNPListView *listView, PNPListCardTableViewCell *cardView) = 0;
    // The column's minimum height changed: the board resizes it.
    virtual void listViewDidChangeMinHeight(PNPListView *listView) = 0;
    virtual bool listViewCanSelectCardAtIndex(PNPListView *listView, int index) = 0;
    virtual void listViewAddCardWithText(PNPListView *listView, const QString &text) = 0;
    virtual void listViewSetListName(PNPListView *listView, const QString &name) = 0;
    virtual void listViewShouldShowMenu(PNPListView *listView) = 0;
    virtual void listViewWillBeginAddingCard(PNPListView *listView) = 0;
    virtual void listViewDidStopAddingCard(PNPListView *listView) = 0;
    virtual void listViewDidTapListName(PNPListView *listView) = 0;
};
