#pragma once

class PNPListView;

// What a column asks of the board: whether cards may be added to it. Its rows are the board's
// (PNPListView::cards()).
class PNPListViewDataSource {
public:
    virtual ~PNPListViewDataSource() = default;
    virtual bool canAddCardsToListView(PNPListView *listView) = 0;
};
