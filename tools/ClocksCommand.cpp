/*
 * Lists, adds or removes the desktop's clocks for the tool's clocks command. RunClocksCommand
 * picks the verb, list by default, and hands the remaining arguments to List, Add or Remove. Add
 * and Remove first send their change as a request to a running clock through the instance channel.
 * Only when no clock answers and none holds the instance lock do they change the settings file
 * themselves. Each path prints its result to out and its problems to err, and returns 0 or 2.
 */
#include "tools/ClocksCommand.h"

#include "clock/ClockChange.h"
#include "clock/ClockSettings.h"
#include "desktop/InstanceChannel.h"
#include "platform/files/IoError.h"
#include "platform/files/ProgramFolder.h"
#include "tools/HelpOption.h"
#include "tools/TypedFile.h"

#include <QFileInfo>

#include <optional>

namespace {

// Exit statuses: 0 on success, 2 on any failure, the same status main returns for an unknown
// command.
constexpr int kDone = 0;
constexpr int kFailed = 2;

const char* const kUsage
    = "usage: vellamor-tool clocks [list]\n"
      "       vellamor-tool clocks add [--skin FILE] [--zone AREA/CITY] [--label TEXT]\n"
      "       vellamor-tool clocks remove N\n"
      "  A clock shows the time of its zone (a name of the zone database, such as Asia/Tokyo; the local time\n"
      "  without one) in its own skin (the first clock's without one), with its label under the readout.\n"
      "  N as `vellamor-tool clocks` lists it; clock 1 is the first clock and ends with the program.\n"
      "  A running clock shows the change at once; otherwise the settings file is changed.\n";

// One tab-separated row under List's header. An empty zone prints as local and an empty skin as
// (built-in).
void PrintClock(QTextStream& out, const ClockSettingsFile& file)
{
    const ClockSettings& s = file.settings();
    out << file.clockNumber() << '\t' << (s.zone.isEmpty() ? QStringLiteral("local") : s.zone) << '\t'
        << (s.skin.isEmpty() ? QStringLiteral("(built-in)") : s.skin) << '\t' << s.label << '\n';
}

int List(QTextStream& out, QTextStream& err)
{
    const QString settingsFile = ClockSettingsFile::DefaultPath();
    // The header goes out before anything is read, so a failed read still leaves it on out.
    out << "N\tzone\tskin\tlabel\n";
    ClockSettingsFile first(settingsFile);
    // Only a failed read of the first clock fails the listing; the other clocks are printed
    // whatever their read reports.
    if (const QString problem = first.read(); !problem.isEmpty()) {
        err << problem << '\n';
        return kFailed;
    }
    PrintClock(out, first);
    for (const int number : ReadOtherClocks(settingsFile)) {
        ClockSettingsFile other(settingsFile, number);
        other.read();
        PrintClock(out, other);
    }
    return kDone;
}

// The running clock's answer; nothing when none runs.
std::optional<QByteArray> AskRunningClock(const QByteArray& request, QTextStream& err)
{
    // An empty path means no clock has an instance server, so the caller changes the settings file
    // itself.
    const QString server = InstanceServerPath(QLatin1String(kClockTitle));
    if (server.isEmpty())
        return std::nullopt;
    const std::optional<QByteArray> answer = AskInstance(server, request);
    // A clock that holds the lock but does not listen would save over a
    // change written here.
    if (!answer && InstanceLockHeld(server)) {
        err << "A clock is running but does not take changes now; nothing was changed. Close the clock and try again.\n";
        // An empty answer, not nothing, so the caller stops instead of writing the file. Answered
        // prints nothing more for it and returns 2.
        return QByteArray();
    }
    return answer;
}

// Prints what the running clock answered; its exit status.
int Answered(const QByteArray& answer, const char* done, QTextStream& out, QTextStream& err)
{
    // The answer is a status word, a tab, then text: "done\t3" prints "Added clock 3". The 5 and 7
    // skip "done\t" and "failed\t".
    if (answer.startsWith("done\t")) {
        out << done << ' ' << QString::fromUtf8(answer.mid(5).trimmed()) << '\n';
        return kDone;
    }
    if (answer.startsWith("failed\t"))
        err << QString::fromUtf8(answer.mid(7).trimmed()) << '\n';
    else if (!answer.isEmpty())
        err << "The clock did not take the change.\n";
    return kFailed;
}

int Add(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    NewClock clock;
    // Options come in pairs, so i steps by 2. For "--zone Asia/Tokyo --label", i reaches 2 with no
    // value after it and fails. A repeated option keeps its last value.
    for (qsizetype i = 0; i < arguments.size(); i += 2) {
        const QString& option = arguments[i];
        if (i + 1 >= arguments.size()) {
            err << option << " needs a value\n" << kUsage;
            return kFailed;
        }
        const QString& value = arguments[i + 1];
        if (option == u"--skin") {
            // The skin is looked up from the current folder, else the program folder. The path
            // must end at a file, not a folder.
            clock.skinFile = FindTypedFile(value, ProgramFolder());
            if (clock.skinFile.isEmpty() || !QFileInfo(clock.skinFile).isFile()) {
                err << "Skin file not found: " << value << '\n';
                return kFailed;
            }
        } else if (option == u"--zone") {
            clock.zone = value;
        } else if (option == u"--label") {
            clock.label = value;
        } else {
            err << "Unknown option " << option << '\n' << kUsage;
            return kFailed;
        }
    }
    // Checked here, before the clock is sent anywhere, so the running clock and the settings file
    // get the same checked clock.
    if (const QString problem = ProblemOfNewClock(clock); !problem.isEmpty()) {
        err << problem << '\n';
        return kFailed;
    }
    if (const std::optional<QByteArray> answer = AskRunningClock(AddClockRequest(clock), err))
        return Answered(*answer, "Added clock", out, err);
    try {
        out << "Added clock " << AddClockToSettingsFile(ClockSettingsFile::DefaultPath(), clock) << '\n';
    } catch (const IoError& error) {
        err << error.message() << '\n';
        return kFailed;
    }
    return kDone;
}

// Exactly one integer argument is needed: "remove", "remove 2 3" and "remove x" all leave isNumber
// false and print the usage.
int Remove(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    bool isNumber = false;
    const int number = arguments.size() == 1 ? arguments[0].toInt(&isNumber) : 0;
    if (!isNumber) {
        err << kUsage;
        return kFailed;
    }
    if (const std::optional<QByteArray> answer = AskRunningClock(RemoveClockRequest(number), err))
        return Answered(*answer, "Removed clock", out, err);
    const QString settingsFile = ClockSettingsFile::DefaultPath();
    // The number is checked against the clocks in the file only on this path; a running clock
    // answers for itself.
    if (const QString problem = ProblemOfRemoving(number, ReadOtherClocks(settingsFile)); !problem.isEmpty()) {
        err << problem << '\n';
        return kFailed;
    }
    try {
        RemoveClockFromSettingsFile(settingsFile, number);
    } catch (const IoError& error) {
        err << error.message() << '\n';
        return kFailed;
    }
    out << "Removed clock " << number << '\n';
    return kDone;
}

} // namespace

// With no arguments the verb is list. "list" followed by anything else falls through to the usage.
int RunClocksCommand(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    if (IsHelpRequest(arguments)) {
        out << kUsage;
        return kDone;
    }
    const QString verb = arguments.value(0, QStringLiteral("list"));
    if (verb == u"list" && arguments.size() <= 1)
        return List(out, err);
    if (verb == u"add")
        return Add(arguments.mid(1), out, err);
    if (verb == u"remove")
        return Remove(arguments.mid(1), out, err);
    err << kUsage;
    return kFailed;
}
