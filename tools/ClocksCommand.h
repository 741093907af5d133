#pragma once

#include <QStringList>
#include <QTextStream>

// vellamor-tool clocks [list] | add [--skin F.clk] [--zone Area/City]
// [--label TEXT] | remove N: the clocks on the desktop, as the settings file
// lists them. A change goes to the running clock, which shows it at once;
// with no clock running, it is made to the settings file. Returns the exit
// status.
int RunClocksCommand(const QStringList& arguments, QTextStream& out, QTextStream& err);
