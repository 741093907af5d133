/*
 * Builds and reads the one-line requests of the instance channel, names its socket, and talks to a
 * running instance as a client. The socket path is the private runtime folder followed by the
 * instance name. The lock file at that path plus ".lock" tells whether an instance is alive even
 * when it does not listen.
 */
#include "desktop/InstanceChannel.h"

#include "desktop/RuntimeFolder.h"

#include <QDeadlineTimer>
#include <QLocalSocket>
#include <QLockFile>
#include <QSysInfo>
#include <QUrl>

#include <cerrno>
#include <csignal>

namespace {

constexpr int kTitleCharacters = 20;
constexpr int kConnectMs = 1000;
// The clock answers from its event loop, which a modal box or a ringing
// alarm keeps running.
constexpr int kAnswerMs = 10000;
constexpr qint64 kMaxAnswerLength = 4096;

} // namespace

QByteArray OpenSkinRequest(const QString& absolutePath)
{
    // Percent-encoding leaves no newline in the path, so the final '\n' alone ends the request.
    // For example, "/a b" becomes "open-skin\t/a%20b\n".
    return kOpenSkinRequest + QUrl::toPercentEncoding(absolutePath) + '\n';
}

std::optional<QString> OpenSkinRequestPath(const QByteArray& request)
{
    if (!request.startsWith(kOpenSkinRequest) || !request.endsWith('\n'))
        return std::nullopt;
    // The prefix and the final newline are cut before decoding. A path that decodes to nothing is
    // refused.
    const QByteArray encoded = request.mid(qstrlen(kOpenSkinRequest)).chopped(1);
    const QString path = QUrl::fromPercentEncoding(encoded);
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

QString InstanceName(const QString& applicationTitle)
{
    return QStringLiteral("OnlyOne") + applicationTitle.left(kTitleCharacters);
}

QString InstanceServerPath(const QString& applicationTitle, QString* problem)
{
    const RuntimeFolder folder = PrivateRuntimeFolder();
    if (problem)
        *problem = folder.problem;
    // Without a folder the result is empty, not a bare instance name.
    return folder.path.isEmpty() ? QString() : folder.path + InstanceName(applicationTitle);
}

std::optional<QByteArray> AskInstance(const QString& serverPath, const QByteArray& request)
{
    QLocalSocket socket;
    socket.connectToServer(serverPath);
    if (!socket.waitForConnected(kConnectMs))
        return std::nullopt;
    socket.write(request);
    const QDeadlineTimer deadline(kAnswerMs);
    // Waits in slices until a whole line arrives, the peer disconnects, or the 10 s total runs
    // out. The one deadline bounds all the waits together.
    while (!socket.canReadLine() && socket.state() == QLocalSocket::ConnectedState && !deadline.hasExpired())
        socket.waitForReadyRead(int(deadline.remainingTime()));
    // Connected but no line gives an empty answer, which tells "no answer" apart from "no
    // instance" (nullopt).
    if (!socket.canReadLine())
        return QByteArray();
    // At most 4096 bytes are read; a longer line comes back cut short.
    return socket.readLine(kMaxAnswerLength);
}

bool InstanceLockHeld(const QString& serverPath)
{
    // Read, not taken: a probe that took the lock for a moment would look
    // like a running instance to other probes.
    const QLockFile lock(serverPath + QStringLiteral(".lock"));
    qint64 pid = 0;
    QString host;
    // A lock that cannot be read, has no pid, or comes from another host has no live holder here.
    if (!lock.getLockInfo(&pid, &host, nullptr) || pid <= 0 || host != QSysInfo::machineHostName())
        return false;
    // Signal 0 only tests whether the process exists. EPERM means it exists but belongs to another
    // user.
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}
