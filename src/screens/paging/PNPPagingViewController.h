#pragma once

#include "PNPViewController.h"

#include <QDateTime>
#include <QList>
#include <QtQml/qqmlregistration.h>

#include <optional>

Q_MOC_INCLUDE("PNPSubmodelListModel.h")

class PNPAction;
class PNPEntityDescription;
class PNPManagedObject;
class PNPSubmodelListModel;

// A screen listing a model's history (a board's or card's activity, a member's notifications) a page of 10
// at a time, newest first. The rows follow the model's contiguous stored history: what the store holds
// shows at once; a first page adds only what is new when it connects to the rows, or replaces them when
// it does not; next pages append older history until a short page says none remains.
//
// Subclasses name the model, the page address and the mapped class, and may react to the loading hooks.
class PNPPagingViewController : public PNPViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made in C++")
    Q_PROPERTY(PNPSubmodelListModel *submodelRows READ submodelRows CONSTANT)
    Q_PROPERTY(bool loadingSubmodels READ isLoadingSubmodels NOTIFY pagingStateChanged)
    Q_PROPERTY(bool mightBeMoreSubmodels READ mightBeMoreSubmodels NOTIFY pagingStateChanged)
public:
    static constexpr int pageSize = 10;

    explicit PNPPagingViewController(QObject *parent = nullptr);
    ~PNPPagingViewController() override;

    // ---- What a subclass supplies ----
    virtual PNPManagedObject *model() const = 0;
    virtual QString submodelsUrlForCount(int count, bool more) const = 0;
    virtual const PNPEntityDescription &submodelClass() const = 0;
    virtual void didBeginLoadingFirstPageOfSubmodelsAnimated(bool) { }
    virtual void didBeginLoadingNextPageOfSubmodelsAnimated(bool) { }
    virtual void didFinishLoadingFirstPageOfSubmodelsAnimated(bool) { }
    virtual void didFinishLoadingNextPageOfSubmodelsAnimated(bool) { }
    virtual void didFailLoadingFirstPageOfSubmodelsAnimated(bool) { }
    virtual void didFailLoadingNextPageOfSubmodelsAnimated(bool) { }

    // The rows shown, newest first; built from the store's contiguous history on first use.
    const QList<PNPAction *> &submodels();
    PNPSubmodelListModel *submodelRows();

    bool loadingFirstPageOfSubmodels() const { return m_loadingFirstPage; }
    bool loadingNextPageOfSubmodels() const { return m_loadingNextPage; }
    bool isLoadingSubmodels() const { return m_loadingFirstPage || m_loadingNextPage; }
    bool hasLoadedFirstPageOfSubmodels() const { return m_hasLoadedFirstPage; }
    bool mightBeMoreSubmodels() const { return m_mightBeMore; }

    Q_INVOKABLE void loadFirstPageOfSubmodelsAnimated(bool animated);
    Q_INVOKABLE void loadNextPageOfSubmodelsAnimated(bool animated);
    // Forgets the rows and the paging state (the shown model changed or became viewable).
    void reloadCachedSubmodels();
    void cancelLoadingSubmodels();
    void prependSubmodels(const QList<PNPAction *> &actions);
    void didChangeSubmodel(PNPAction *action);

    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;

signals:
    void pagingStateChanged();

protected:
    void beginLoadingAnimated(bool animated, bool first);
    void didLoadSubmodels(const QList<PNPAction *> &page);
    void didFailLoad();

private:
    void loadPage(bool more);
    std::optional<QDateTime> modelDateOldest() const;

    PNPSubmodelListModel *m_rows = nullptr;
    bool m_rowsBuilt = false;
    bool m_loadingFirstPage = false;
    bool m_loadingNextPage = false;
    bool m_hasLoadedFirstPage = false;
    bool m_mightBeMore = true;
    std::optional<QDateTime> m_previousDateOldestSubmodel;
};
