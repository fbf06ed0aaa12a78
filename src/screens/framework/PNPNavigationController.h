#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

Q_MOC_INCLUDE("PNPViewController.h")

class PNPPresentation;
class PNPScreenPresenter;
class PNPViewController;

// A navigation container: a stack of screens of which the top one shows, with a navigation bar. It owns
// its screens; a screen popped off the stack goes away once the change is made. Pushes and pops go
// through the current screen presenter, which runs the screens' appearance events.
class PNPNavigationController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made in C++")
    Q_PROPERTY(PNPViewController *topViewController READ topViewController NOTIFY viewControllersChanged)
    Q_PROPERTY(int depth READ depth NOTIFY viewControllersChanged)
    Q_PROPERTY(int keptDepth READ keptDepth NOTIFY viewControllersChanged)
    Q_PROPERTY(bool lastChangeAnimated READ lastChangeAnimated NOTIFY viewControllersChanged)
    Q_PROPERTY(bool navigationBarHidden READ isNavigationBarHidden WRITE setNavigationBarHidden NOTIFY
            navigationBarHiddenChanged)
    Q_PROPERTY(bool showsCloseButton READ showsCloseButton NOTIFY viewControllersChanged)
public:
    explicit PNPNavigationController(PNPViewController *rootViewController, QObject *parent = nullptr);
    ~PNPNavigationController() override;

    QList<PNPViewController *> viewControllers() const { return m_viewControllers; }
    PNPViewController *topViewController() const;
    PNPViewController *rootViewController() const;
    int depth() const { return int(m_viewControllers.size()); }
    Q_INVOKABLE PNPViewController *viewControllerAt(int index) const
    {
        return m_viewControllers.value(index);
    }
    // How many screens at the bottom of the stack the last change kept: a view of the stack pops down to
    // them and pushes the rest.
    int keptDepth() const { return m_keptDepth; }
    bool lastChangeAnimated() const { return m_lastChangeAnimated; }

    Q_INVOKABLE void pushViewController(PNPViewController *screen, bool animated);
    Q_INVOKABLE void popViewControllerAnimated(bool animated);
    Q_INVOKABLE void popToRootViewControllerAnimated(bool animated);
    void popToViewController(PNPViewController *screen, bool animated);

    bool isNavigationBarHidden() const { return m_navigationBarHidden; }
    void setNavigationBarHidden(bool hidden);

    // Set while the container is presented over another one.
    PNPPresentation *presentation() const;
    // Whether its top screen shows in the window (not covered by a full-screen presentation).
    bool isOnScreen() const { return m_onScreen; }

    // A container that is to be presented again outlives its dismissal; whoever keeps it owns it then.
    bool isKeptWhenDismissed() const { return m_keptWhenDismissed; }
    void setKeptWhenDismissed(bool kept) { m_keptWhenDismissed = kept; }

    // Whether the root screen gets a close button (modal containers).
    virtual bool showsCloseButton() const { return false; }
    // The close button was tapped.
    Q_INVOKABLE virtual void didTapCloseButton() { }
    // A tap outside the container's own area (form sheets).
    Q_INVOKABLE virtual void didTapOutside() { }
    // Whether the keyboard stays up when the focused field's screen leaves while this container is a form
    // sheet.
    virtual bool disablesAutomaticKeyboardDismissal() const { return true; }

signals:
    void viewControllersChanged();
    void navigationBarHiddenChanged();

private:
    friend class PNPWindowPresenter;

    // Changes the stack as a presenter decided; the presenter announces the change and lets go of the
    // screens no longer on it.
    void replaceViewControllers(const QList<PNPViewController *> &screens, bool animated);
    void setPresentation(PNPPresentation *presentation);
    void setOnScreen(bool onScreen) { m_onScreen = onScreen; }
    PNPScreenPresenter *presenter() const;

    QList<PNPViewController *> m_viewControllers;
    QPointer<PNPPresentation> m_presentation;
    bool m_navigationBarHidden = false;
    int m_keptDepth = 0;
    bool m_lastChangeAnimated = false;
    bool m_onScreen = false;
    bool m_keptWhenDismissed = false;
};
