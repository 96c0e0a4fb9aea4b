#pragma once

#include <QObject>

#include "core/EditSession.h"
#include "core/Transfer.h"

namespace stormcrest {

class QuitQuestion;
class TZnForm3;

// Stands between the end of the program and changes not uploaded yet. A quit the user asks for
// closes the main window (its close button, the plug-in notice's OK); with changes left, the
// user first chooses to upload them, after which the program ends once the upload has gone
// through and stays when it did not, to quit without them, or to stay. The desktop session's
// end, which asks the application to quit and so closes the window, ends it without asking; so
// does a later start's /q, which never closes the window.
class QuitGuard : public QObject {
  public:
    QuitGuard(TZnForm3& window, QuitQuestion& question, const core::EditSession& session,
              const core::Transfer& transfer);
    ~QuitGuard() override;

    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool mayClose();
    bool uploadToTheEnd();
    bool uploading() const;

    TZnForm3& window_;
    QuitQuestion& question_;
    const core::EditSession& session_;
    const core::Transfer& transfer_;
    bool applicationQuits_ = false;
};

}  // namespace stormcrest
