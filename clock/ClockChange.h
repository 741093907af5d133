#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

// Adding and removing clocks from outside the running program: the requests
// the command-line companion hands to the running clock through the instance
// channel, and the same changes made to the settings file when no clock runs.

// A clock to add: a skin file (empty: the first clock's skin), a zone's IANA
// name (empty: the local time) and a label (may be empty).
struct NewClock {
    QString skinFile;
    QString zone;
    QString label;
};

// One line each:
//   clocks TAB add TAB <skin file> TAB <zone> TAB <label> LF
//   clocks TAB remove TAB <number> LF
// with the texts percent-encoded, so that no character ends the line.
QByteArray AddClockRequest(const NewClock& clock);
QByteArray RemoveClockRequest(int number);

struct ClockRequest {
    enum class Kind { Add, Remove };
    Kind kind = Kind::Add;
    NewClock clock; // for Add
    int number = 0; // for Remove
};
// Nothing for a line that is not such a request.
std::optional<ClockRequest> ParseClockRequest(const QByteArray& line);

// The answers, one line: "done" TAB <number of the clock added or removed>,
// or "failed" TAB <message>.
QByteArray ClockDoneAnswer(int number);
QByteArray ClockFailedAnswer(const QString& message);

// What is wrong with a clock to add (an unknown zone, a label too long), or
// an empty text.
QString ProblemOfNewClock(const NewClock& clock);
// Why the clock of that number cannot be removed from the clocks there are
// (the first clock, or one that is not there), or an empty text.
QString ProblemOfRemoving(int number, const std::vector<int>& otherClocks);

// The number for a clock added beside the others: above every clock there
// is and every one removed in this run, so that a number never names two
// clocks.
int NextClockNumber(const std::vector<int>& otherClocks, int highestRemoved = 0);

// The changes made to the settings file itself, when no clock runs. Each
// throws IoError when the file cannot be written, leaving it as it was.
// Returns the new clock's number.
int AddClockToSettingsFile(const QString& settingsFile, const NewClock& clock);
void RemoveClockFromSettingsFile(const QString& settingsFile, int number);
