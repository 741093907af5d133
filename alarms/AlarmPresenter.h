#pragma once

#include "alarms/AlarmRecord.h"

#include <functional>

// What the schedule and the alarm editor ask of the windows that present
// ringing alarms, and what they ask about them: whether an alarm is on
// screen and whether a sound plays. The alarm windows implement it.
class AlarmPresenter {
public:
    // With snoozing offered the user may snooze the alarm (the schedule's
    // rings); a test of an alarm is not snoozed.
    enum class Snoozing { NotOffered, Offered };

    // Called once a presentation has ended, with the minutes the user
    // snoozed the alarm for, or 0 when it was dismissed (or it opened a
    // document).
    using Ended = std::function<void(int snoozeMinutes)>;

    // Presents the alarm's record, a copy of its own (the store may change
    // while the alarm is up), in a window of its own beside those of other
    // alarms still presented, and returns. ended is called when the
    // presentation has ended: at once for a document, or when the user or
    // the end of the sound closed the window.
    virtual void present(AlarmRecord alarm, Snoozing snoozing, Ended ended) = 0;
    // An alarm is being presented.
    virtual bool isPresenting() const = 0;
    // The sound of a presented alarm is playing.
    virtual bool isSoundPlaying() const = 0;

protected:
    ~AlarmPresenter() = default;
};
