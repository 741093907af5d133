#pragma once

#include "alarms/AlarmPresenter.h"

#include <QObject>

#include <functional>
#include <memory>
#include <vector>

class AlarmWindow;

// The windows of the ringing alarms: each alarm presented gets a window of
// its own, placed a step below and to the right of those still on screen,
// and the window goes once its presentation has ended. A spare window is
// kept built, so that an alarm comes up as fast as the first one did.
class AlarmWindows final : public AlarmPresenter {
public:
    AlarmWindows();
    ~AlarmWindows();
    AlarmWindows(const AlarmWindows&) = delete;
    AlarmWindows& operator=(const AlarmWindows&) = delete;

    void present(AlarmRecord alarm, Snoozing snoozing, Ended ended) override;
    // Called with each alarm whose window has come up, and the window.
    void setWhenShown(std::function<void(const AlarmRecord&, AlarmWindow&)> whenShown)
    {
        m_whenShown = std::move(whenShown);
    }
    bool isPresenting() const override;
    bool isSoundPlaying() const override;

private:
    void buildSpare();
    // The smallest cascade step no window on screen takes.
    int freeStep() const;

    struct Shown {
        std::unique_ptr<AlarmWindow> window;
        int step;
    };
    std::vector<Shown> m_shown;
    std::unique_ptr<AlarmWindow> m_spare;
    std::function<void(const AlarmRecord&, AlarmWindow&)> m_whenShown;
    // The context of the deferred building of a spare: none runs once the
    // windows have gone.
    QObject m_deferred;
};
