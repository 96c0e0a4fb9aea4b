#include "stormcrest/ProgramChooser.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QDir>
#include <QLineEdit>

#include "stormcrest/ProgramListFilter.h"

namespace stormcrest {
namespace {

// Programs here carry no extension; the list goes by the execute permission instead. Not by the
// file system model's permission filter: asked for executables only, it hides every readable
// file, and a path typed in that it hides cannot be opened.
const QString ProgramsFilter = QStringLiteral("Programs (*)");
const QString AllFilesFilter = QStringLiteral("All files (*)");
constexpr QDir::Filters Listed = QDir::AllDirs | QDir::Files | QDir::NoDotAndDotDot;

}  // namespace

ProgramChooser::ProgramChooser(QWidget* parent)
    : QFileDialog(parent), programs_(new ProgramListFilter(this)) {
    setObjectName(QStringLiteral("ProgramChooser"));
    setOption(QFileDialog::DontUseNativeDialog);
    setFileMode(QFileDialog::ExistingFile);
    setAcceptMode(QFileDialog::AcceptOpen);
    setIconProvider(&icons_);
    setFilter(Listed);
    setProxyModel(programs_);
    setNameFilters({ProgramsFilter, AllFilesFilter});
    connect(this, &QFileDialog::filterSelected, this, &ProgramChooser::showOnly);
    showOnly(ProgramsFilter);
}

void ProgramChooser::showOnly(const QString& nameFilter) {
    programs_->setProgramsOnly(nameFilter == ProgramsFilter);
}

QString ProgramChooser::choose(const QString& folder) {
    setDirectory(folder);
    selectNameFilter(ProgramsFilter);
    showOnly(ProgramsFilter);
    if (exec() != QDialog::Accepted || selectedFiles().isEmpty()) return {};
    return selectedFiles().constFirst();
}

void ProgramChooser::done(int result) {
    // The completion list of a typed path is a window of its own and would outlive the dialog.
    if (const auto* name = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
        if (const QCompleter* completer = name->completer()) completer->popup()->hide();
    }
    QFileDialog::done(result);
}

}  // namespace stormcrest
