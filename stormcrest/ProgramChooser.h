#pragma once

#include <QFileDialog>
#include <QString>

#include "stormcrest/PlainFileIcons.h"

namespace stormcrest {

class ProgramListFilter;

// Chooses the program a LAUNCH key starts: opens where programs live, shows executables by
// default and everything on request. A path typed in is taken by Open as by Return.
class ProgramChooser : public QFileDialog {
  public:
    static constexpr const char* ProgramFolder = "/usr/bin";

    explicit ProgramChooser(QWidget* parent);

    // The chosen file's full name; empty when cancelled.
    QString choose(const QString& folder = QString::fromLatin1(ProgramFolder));

    void done(int result) override;

  private:
    void showOnly(const QString& nameFilter);

    // Asked by the dialog's model on this thread only, never while the dialog goes.
    PlainFileIcons icons_;
    ProgramListFilter* programs_;
};

}  // namespace stormcrest
