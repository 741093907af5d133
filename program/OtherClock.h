#pragma once

#include "app/ClockWindow.h"
#include "clock/ClockSettings.h"
#include "options/ClockCommands.h"
#include "options/OptionsWindow.h"
#include "skins/LiveSkin.h"

#include <functional>
#include <memory>

// A clock beside the first: its settings in sections of their own, its
// skin, its window, and its options window once opened. Its options window
// saves through the program and closes this clock alone.
struct OtherClock final : ClockCommands {
    OtherClock(int number, std::function<void()> save, std::function<void()> close)
        : settings(ClockSettingsFile::DefaultPath(), number)
        , m_save(std::move(save))
        , m_close(std::move(close))
    {
    }

    int number() const { return settings.clockNumber(); }

    void SaveSettings() override { m_save(); }
    void CloseClock() override { m_close(); }

    ClockSettingsFile settings;
    LiveSkin skin;
    std::unique_ptr<ClockWindow> window;
    std::unique_ptr<OptionsWindow> options;

private:
    std::function<void()> m_save;
    std::function<void()> m_close;
};
