/*
 * Runs the tour's steps one after another, each started from a timer so the event loop keeps
 * turning and screens can load between checks. A step runs its action, then its ready test is
 * polled every 100 ms: once at once and up to 300 more times. A step with a picture waits 700 ms
 * more before the window is grabbed to a numbered PNG. A step that never becomes ready, or a
 * picture that can't be written, clears m_ok, but the run still goes on, and `finished` reports
 * m_ok after the last step.
 */
#include "PinloomTour.h"

#include "PNPDeviceProfile.h"
#include "PNPNavigationController.h"
#include "PNPScreensLogging.h"
#include "PNPStandardScreenContext.h"
#include "PNPViewController.h"
#include "PNPWindowPresenter.h"
#include "PinloomShell.h"

#include <QDir>
#include <QQuickWindow>
#include <QTimer>

namespace {
constexpr int pollIntervalMs = 100;
constexpr int readyAttempts = 300; // 30 seconds
// How long a step that names a picture waits after becoming ready before the window is grabbed.
constexpr int settleMs = 700;
} // namespace

PinloomTour::PinloomTour(PinloomShell *shell, const QString &folder, QObject *parent)
    : QObject(parent)
    , m_shell(shell)
    , m_folder(folder)
{
}

void PinloomTour::addStep(const QString &picture, std::function<void()> action, std::function<bool()> ready)
{
    m_steps.append({ picture, std::move(action), std::move(ready) });
}

PNPViewController *PinloomTour::topScreen() const
{
    PNPNavigationController *container = m_shell->screens()->windowPresenter()->topNavigationController();
    return container ? container->topViewController() : nullptr;
}

PNPViewController *PinloomTour::rootScreen() const
{
    PNPNavigationController *root = m_shell->screens()->windowPresenter()->rootNavigationController();
    return root ? root->rootViewController() : nullptr;
}

void PinloomTour::start()
{
    QDir().mkpath(m_folder);
    // Deferred to the event loop, so start returns at once and a connection to `finished` made
    // right after start still gets the signal, even with no steps.
    QTimer::singleShot(0, this, [this] { runStep(0); });
}

void PinloomTour::runStep(int index)
{
    // Past the last step, which is also the case for an empty list; `finished` carries true unless
    // some step or picture failed.
    if (index >= m_steps.size()) {
        emit finished(m_ok);
        return;
    }
    // A step may have no action and only wait.
    if (m_steps[index].action)
        m_steps[index].action();
    waitUntilReady(index, readyAttempts);
}

void PinloomTour::waitUntilReady(int index, int attemptsLeft)
{
    const Step &step = m_steps[index];
    // A step with no ready test counts as ready at once.
    if (step.ready && !step.ready()) {
        if (attemptsLeft > 0) {
            QTimer::singleShot(pollIntervalMs, this,
                [this, index, attemptsLeft] { waitUntilReady(index, attemptsLeft - 1); });
            return;
        }
        // After giving up, the step still goes on as if ready, so its picture is taken anyway.
        qCWarning(lcScreens, "Tour step %d (%s) did not become ready", index, qUtf8Printable(step.picture));
        m_ok = false;
    }
    if (step.picture.isEmpty()) {
        // Queued rather than called directly, so a long run of steps without pictures does not
        // nest calls on the stack.
        QTimer::singleShot(0, this, [this, index] { runStep(index + 1); });
        return;
    }
    QTimer::singleShot(settleMs, this, [this, index] {
        takePicture(index);
        runStep(index + 1);
    });
}

void PinloomTour::takePicture(int index)
{
    // The number grows before the save, so a failed save still uses one; e.g. the third picture
    // "board" on a layout named "phone" becomes "phone-03-board.png".
    const QString name = QStringLiteral("%1-%2-%3.png")
                             .arg(m_shell->screens()->device()->layoutName())
                             .arg(++m_pictureNumber, 2, 10, QLatin1Char('0'))
                             .arg(m_steps[index].picture);
    const QString path = QDir(m_folder).filePath(name);
    QQuickWindow *window = m_shell->window();
    // On failure the path is not added to the written list.
    if (!window || !window->grabWindow().save(path)) {
        qCWarning(lcScreens, "Couldn't write the tour picture %s", qUtf8Printable(path));
        m_ok = false;
        return;
    }
    m_written.append(path);
}
