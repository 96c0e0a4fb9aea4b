#pragma once

#include <QFileDialog>
#include <QString>

namespace stormcrest {

// Chooses the program a LAUNCH key starts: opens where programs live, shows executables by
// default and everything on request.
class ProgramChooser : public QFileDialog {
  public:
    static constexpr const char* ProgramFolder = "/usr/bin";

    explicit ProgramChooser(QWidget* parent);

    // The chosen file's full name; empty when cancelled.
    QString choose();

  private:
    void showOnly(const QString& nameFilter);
};

}  // namespace stormcrest
