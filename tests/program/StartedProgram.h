#pragma once

#include "alarms/ui/AlarmWindow.h"
#include "app/ClockWindow.h"
#include "program/ClockProgram.h"

#include <QApplication>
#include <QTimer>

#include <memory>

// The program as it starts: everything read, the windows created, the clock
// shown; its ticks are run by hand.
inline std::unique_ptr<ClockProgram> StartProgramTickedByHand()
{
    auto program = std::make_unique<ClockProgram>();
    program->start();
    program->clockWindow().findChild<QTimer*>(QStringLiteral("Timer1"))->stop();
    return program;
}

// An alarm window on screen, or none.
inline AlarmWindow* ShownAlarmWindow()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* alarm = qobject_cast<AlarmWindow*>(window); alarm && alarm->isVisible())
            return alarm;
    return nullptr;
}
