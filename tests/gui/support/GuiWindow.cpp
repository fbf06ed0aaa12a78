/*
 * Loads the application's QML window into its own engine, over the given screen context. Tests get
 * three ways to look at it: a visible item by object name, the texts that do not fit, and an image
 * of the window. The first two walk the visible item tree depth first from the window's content
 * item.
 */
#include "GuiWindow.h"

#include "PNPAlertQueue.h"
#include "PNPStandardScreenContext.h"
#include "PNPWindowPresenter.h"
#include "PinloomShell.h"

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>

namespace {
// A hidden item ends the walk for its whole subtree, so items inside hidden parents are never
// visited.
void collect(QQuickItem *item, const std::function<void(QQuickItem *)> &visit)
{
    if (!item || !item->isVisible())
        return;
    visit(item);
    const QList<QQuickItem *> children = item->childItems();
    for (QQuickItem *child : children)
        collect(child, visit);
}
} // namespace

GuiWindow::GuiWindow(PNPStandardScreenContext *screens)
    : m_engine(std::make_unique<QQmlApplicationEngine>())
{
    PinloomShell::loadWindow(*m_engine, screens);
}

GuiWindow::~GuiWindow() = default;

QQuickWindow *GuiWindow::window() const
{
    // Null before the engine has a root object or when that root is not a window. The other
    // methods call through it directly, so they need a loaded window.
    return m_engine->rootObjects().isEmpty()
        ? nullptr
        : qobject_cast<QQuickWindow *>(m_engine->rootObjects().constFirst());
}

QQuickItem *GuiWindow::visibleItem(const QString &objectName) const
{
    QQuickItem *found = nullptr;
    collect(window()->contentItem(), [&](QQuickItem *item) {
        // Keeps the first match in depth-first order; the walk still visits the rest of the tree.
        if (!found && item->objectName() == objectName)
            found = item;
    });
    return found;
}

QStringList GuiWindow::truncatedTexts() const
{
    QStringList texts;
    collect(window()->contentItem(), [&](QQuickItem *item) {
        if (item->inherits("QQuickText") && item->property("truncated").toBool())
            texts.append(item->property("text").toString());
    });
    return texts;
}

QImage GuiWindow::grab() const
{
    return window()->grabWindow();
}
