#pragma once

#include <QList>

class PNPAction;
class PNPModelWithSubmodels;

// The model side of loading history a page at a time, newest first: what a mapped page does to the known
// range and which of its actions are new to the display.
class PNPSubmodelPaging {
public:
    // Takes a mapped page (in the service's order, newest first) for the model: `more` for the page older
    // than the known range, else the first page (a refresh). Adds the page to the model, moves the range,
    // saves the model (a failed save is logged) and gives the actions to add to the display. An empty page
    // changes nothing. Asking for more without a known range throws PNPInternalInconsistencyException.
    static QList<PNPAction *> addPage(
        PNPModelWithSubmodels &model, const QList<PNPAction *> &page, bool more);
};
