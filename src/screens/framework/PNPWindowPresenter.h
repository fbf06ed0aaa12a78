#pragma once

#include "PNPPresentationListModel.h"
#include "PNPScreenPresenter.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <functional>

Q_MOC_INCLUDE("PNPNavigationController.h")

class PNPPresentation;

// The window's screens: the root container and the containers presented over it, bottom to top. Each
// change runs the appearance events of the screens it hides and shows — will-disappear and will-appear,
// then the views learn of the change, then did-disappear and did-appear — and changes asked for during
// those events wait until the current one is made. Popped screens and dismissed containers go away once
// the change is made. The window's views show what this holds; tests use it without a window.
class PNPWindowPresenter : public QObject, public PNPScreenPresenter {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made in C++")
    Q_PROPERTY(PNPNavigationController *rootNavigationController READ rootNavigationController NOTIFY
            rootNavigationControllerChanged)
    Q_PROPERTY(PNPPresentationListModel *presentationRows READ presentationRows CONSTANT)
public:
    explicit PNPWindowPresenter(QObject *parent = nullptr);
    ~PNPWindowPresenter() override;

    void setRootNavigationController(PNPNavigationController *container) override;
    PNPNavigationController *rootNavigationController() const override;
    void pushViewController(
        PNPNavigationController *container, PNPViewController *screen, bool animated) override;
    void popViewController(PNPNavigationController *container, bool animated) override;
    void popToViewController(
        PNPNavigationController *container, PNPViewController *screen, bool animated) override;
    void presentNavigationController(PNPNavigationController *container, PNPNavigationController *presenting,
        PNPPresentationStyle style, bool animated, std::function<void()> completion = {}) override;
    void presentPopover(PNPNavigationController *container, PNPNavigationController *presenting,
        const QRectF &anchor, int arrowDirections, bool animated) override;
    void dismissNavigationController(
        PNPNavigationController *container, bool animated, std::function<void()> completion = {}) override;
    PNPNavigationController *presentedNavigationController(
        PNPNavigationController *presenting) const override;
    void returnToRootScreen(bool animated) override;

    QList<PNPPresentation *> presentations() const { return m_presentations; }
    // Escape closes the top screen shown over others: the screen that presented it may close it its own
    // way; otherwise it closes as its close button would, or is dismissed. Whether anything closed.
    Q_INVOKABLE bool didPressEscape();
    // The presentations as the views show them, changed once a change is made.
    PNPPresentationListModel *presentationRows() const { return m_presentationRows; }
    // The top container, presented or root.
    PNPNavigationController *topNavigationController() const;
    // The screens showing now: the top screen of every container on screen, bottom to top.
    QList<PNPViewController *> visibleViewControllers() const;

signals:
    void rootNavigationControllerChanged();

private:
    struct Change {
        QList<PNPNavigationController *> containersChanged;
        QList<PNPViewController *> screensRemoved;
        QList<PNPNavigationController *> containersRemoved;
        bool presentationsChanged = false;
        bool rootChanged = false;
    };

    // Runs `change` now, or after the change being made.
    void enqueue(std::function<void()> change);
    // Makes the change `apply` describes, with the appearance events around it.
    void transition(const std::function<Change()> &apply, bool animated);
    void setStack(Change &change, PNPNavigationController *container,
        const QList<PNPViewController *> &screens, bool animated);
    void removePresentationsFrom(Change &change, int index);
    int presentationIndex(const PNPNavigationController *container) const;
    void updateOnScreenFlags();
    QList<PNPNavigationController *> containersBottomToTop() const;

    QPointer<PNPNavigationController> m_root;
    QList<PNPPresentation *> m_presentations;
    PNPPresentationListModel *m_presentationRows;
    QList<std::function<void()>> m_queue;
    bool m_busy = false;
};
