#pragma once

// What the options window asks of the running program beside the models it
// edits: saving everything, closing its clock, and adding another clock.
// The program implements it.
class ClockCommands {
public:
    // Writes the alarm store, then the settings file. Throws IoError when
    // either cannot be written; a store that cannot be written ends it
    // before any setting is written.
    virtual void SaveSettings() = 0;
    // Closes the clock window: the first clock ends the program (after
    // saving), one beside it is removed after asking.
    virtual void CloseClock() = 0;
    // Puts another clock on the desktop and opens its options.
    virtual void AddClock() = 0;

protected:
    ~ClockCommands() = default;
};
