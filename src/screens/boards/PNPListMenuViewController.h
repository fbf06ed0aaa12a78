/*
 * Declares the list menu screen and the delegate it reports to. The screen holds its list through
 * a store reference and its delegate weakly, and its one button asks the delegate to archive the
 * list.
 */
#pragma once

#include "PNPStoreReference.h"
#include "PNPViewController.h"
#include "PNPWeakDelegate.h"

#include <QSizeF>
#include <QtQml/qqmlregistration.h>

class PNPList;
class PNPListMenuViewController;

class PNPListMenuViewControllerDelegate {
public:
    virtual ~PNPListMenuViewControllerDelegate() = default;
    virtual void shouldArchiveListForListMenuViewController(PNPListMenuViewController *menu) = 0;
};

// The tablet's menu of a list column, in a popover: one button that archives the list.
class PNPListMenuViewController : public PNPViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made in C++")
    Q_PROPERTY(QString archiveListButtonTitle READ archiveListButtonTitle CONSTANT)
    Q_PROPERTY(QSizeF viewSize READ viewSize CONSTANT)
    Q_PROPERTY(qreal buttonInset MEMBER buttonInsetWidth CONSTANT)
public:
    static constexpr qreal buttonInsetWidth = 10;
    static constexpr qreal buttonHeight = 44;
    static constexpr qreal width = 240;

    explicit PNPListMenuViewController(PNPList *list, QObject *parent = nullptr);

    PNPList *list() const { return m_list; }
    // Any type deriving from the delegate interface can be set.
    template <class Delegate> void setDelegate(Delegate *delegate) { m_delegate.set(delegate); }

    Q_INVOKABLE void didTapArchiveListButton();

    static QString archiveListButtonTitle();
    // The popover is as large as this.
    static QSizeF viewSize() { return { width, buttonHeight + 2 * buttonInsetWidth }; }
    QSizeF preferredContentSize() const override { return viewSize(); }

private:
    PNPStoreReference<PNPList> m_list;
    // Held weakly: `didTapArchiveListButton` checks it before calling.
    PNPWeakDelegate<PNPListMenuViewControllerDelegate> m_delegate;
};
