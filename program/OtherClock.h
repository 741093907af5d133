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
    struct Commands {
        std::function<void()> save;
        std::function<void()> close;
        std::function<void()> add;
    };

    OtherClock(int number, Commands commands)
        : settings(ClockSettingsFile::DefaultPath(), number)
        , m_commands(std::move(commands))
    {
    }

    int number() const { return settings.clockNumber(); }

    void SaveSettings() override { m_commands.save(); }
    void CloseClock() override { m_commands.close(); }
    void AddClock() override { m_commands.add(); }

    ClockSettingsFile settings;
    LiveSkin skin;
    std::unique_ptr<ClockWindow> window;
    std::unique_ptr<OptionsWindow> options;

private:
    Commands m_commands;
};
