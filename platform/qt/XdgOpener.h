#pragma once

#include <QObject>
#include <QString>
#include <string>

#include "platform/qt/DesktopOpener.h"

namespace platform {

// The desktop's opener, xdg-open, found on PATH and run once per target; its exit status says
// whether the target opened. An empty target, or one it would take for an option, is not
// handed over: it fails at once. It reads and writes nothing of ours. An opener still running when
// this goes is stopped; what it started stays.
class XdgOpener : public QObject, public DesktopOpener {
  public:
    static constexpr const char* Opener = "xdg-open";

    // program: the opener to run, xdg-open unless another is named.
    explicit XdgOpener(QObject* parent = nullptr, QString program = QString::fromLatin1(Opener));

    void open(const std::string& target, Failed failed) override;

  private:
    QString program_;
};

}  // namespace platform
