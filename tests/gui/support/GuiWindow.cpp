#include "GuiWindow.h"

#include "PNPAlertQueue.h"
#include "PNPScreensQmlTypes.h"
#include "PNPStandardScreenContext.h"
#include "PNPWindowPresenter.h"

#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>

namespace {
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
    : m_screens(screens)
    , m_engine(std::make_unique<QQmlApplicationEngine>())
{
    static const bool registered = [] {
        PNPScreensQmlTypes::registerTypes();
        return true;
    }();
    Q_UNUSED(registered)
    m_engine->rootContext()->setContextProperty(QStringLiteral("shell"), this);
    m_engine->load(QUrl(QStringLiteral("qrc:/Pinloom/Main.qml")));
}

GuiWindow::~GuiWindow() = default;

QQuickWindow *GuiWindow::window() const
{
    return m_engine->rootObjects().isEmpty()
        ? nullptr
        : qobject_cast<QQuickWindow *>(m_engine->rootObjects().constFirst());
}

QQuickItem *GuiWindow::visibleItem(const QString &objectName) const
{
    QQuickItem *found = nullptr;
    collect(window()->contentItem(), [&](QQuickItem *item) {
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

QObject *GuiWindow::presenterObject() const
{
    return m_screens->windowPresenter();
}

QObject *GuiWindow::alertsObject() const
{
    return m_screens->alertQueue();
}

QObject *GuiWindow::deviceObject() const
{
    return m_screens->device();
}
