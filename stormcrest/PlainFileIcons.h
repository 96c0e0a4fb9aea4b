#pragma once

#include <QFileIconProvider>
#include <QFileInfo>
#include <QIcon>
#include <QString>

namespace stormcrest {

// A file dialog's icons and kinds by what an entry is (folder, program, file), never by its
// contents: the standard ones read every file to find its type, which takes seconds over a
// folder of programs without suffixes.
class PlainFileIcons : public QFileIconProvider {
  public:
    using QFileIconProvider::icon;
    QIcon icon(const QFileInfo& info) const override;
    QString type(const QFileInfo& info) const override;
};

}  // namespace stormcrest
