#pragma once

#include <QLocalServer>
#include <QLocalSocket>
#include <QObject>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/posix/InstanceLock.h"

namespace platform {

// Finds the running instance of a program by its window class and title, and carries window
// messages to it: the instance holds a per-user lock and listens on a local socket beside it.
// Both live in the user's runtime folder ($XDG_RUNTIME_DIR), in a folder only the user can enter.
class InstanceChannel : public QObject {
  public:
    InstanceChannel(const QString& windowClass, const QString& title);
    ~InstanceChannel() override;

    // Whether another instance listens.
    bool findRunning() const;
    // Posts the message to the running instance; false when none takes it.
    bool post(std::uint32_t number, std::uintptr_t wParam, std::intptr_t lParam) const;
    // Makes this process the running instance: messages that arrive with one of the accepted
    // numbers are posted to `window`; others are dropped, as their parameters could be anything
    // (pointers included). False when another instance holds the lock or the socket cannot be
    // opened; `problem()` then says why.
    bool listen(QObject* window, std::vector<std::uint32_t> accepted);
    // Stops answering while keeping the lock: from here on the instance is not found, yet no
    // second one can start before this one has let go of the keyboard.
    void stopAnswering();
    // Why the channel is off or could not be opened; empty when nothing went wrong.
    const QString& problem() const { return problem_; }

    QString socketPath() const { return basePath_ + QStringLiteral(".socket"); }

  private:
    void takeConnection();
    void forwardMessages(QLocalSocket* socket);

    QString basePath_;
    std::unique_ptr<InstanceLock> lock_;
    std::unique_ptr<QLocalServer> server_;
    QObject* window_ = nullptr;
    std::vector<std::uint32_t> accepted_;
    QString problem_;
};

}  // namespace platform
