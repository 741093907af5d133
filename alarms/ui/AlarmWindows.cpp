#include "alarms/ui/AlarmWindows.h"

#include "alarms/ui/AlarmWindow.h"

#include <QTimer>

#include <algorithm>

AlarmWindows::AlarmWindows()
{
    buildSpare();
}

AlarmWindows::~AlarmWindows() = default;

void AlarmWindows::buildSpare()
{
    if (!m_spare)
        m_spare = std::make_unique<AlarmWindow>();
}

int AlarmWindows::freeStep() const
{
    int step = 0;
    while (std::any_of(m_shown.begin(), m_shown.end(), [step](const Shown& shown) { return shown.step == step; }))
        ++step;
    return step;
}

void AlarmWindows::present(AlarmRecord alarm, Snoozing snoozing, Ended ended)
{
    buildSpare();
    AlarmWindow* window = m_spare.get();
    const int step = freeStep();
    m_shown.push_back({ std::move(m_spare), step });
    window->setCascadeStep(step);
    QObject::connect(window, &AlarmWindow::ended, window, [this, window, ended](int snoozeMinutes) {
        // The window goes once the signal has returned; it is not reused, so
        // that a slow presentation never holds up the next alarm's.
        const auto shown = std::find_if(m_shown.begin(), m_shown.end(), [window](const Shown& s) { return s.window.get() == window; });
        if (shown != m_shown.end()) {
            shown->window.release()->deleteLater();
            m_shown.erase(shown);
        }
        if (ended)
            ended(snoozeMinutes);
    });
    window->present(alarm, snoozing);
    if (m_whenShown && window->isPresenting())
        m_whenShown(alarm, *window);
    // The next spare is built once the event loop is idle again, not while
    // this alarm comes up.
    QTimer::singleShot(0, &m_deferred, [this] { buildSpare(); });
}

bool AlarmWindows::isPresenting() const
{
    return std::any_of(m_shown.begin(), m_shown.end(), [](const Shown& shown) { return shown.window->isPresenting(); });
}

bool AlarmWindows::isSoundPlaying() const
{
    return std::any_of(m_shown.begin(), m_shown.end(), [](const Shown& shown) { return shown.window->isSoundPlaying(); });
}
