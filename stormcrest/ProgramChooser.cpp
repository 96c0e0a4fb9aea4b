#include "stormcrest/ProgramChooser.h"

#include <QDir>
#include <QStringList>

namespace stormcrest {
namespace {

// Programs here carry no extension; the filter goes by the execute permission instead.
const QString ProgramsFilter = QStringLiteral("Programs (*)");
const QString AllFilesFilter = QStringLiteral("All files (*)");
constexpr QDir::Filters Listed = QDir::AllDirs | QDir::Files | QDir::NoDotAndDotDot;

}  // namespace

ProgramChooser::ProgramChooser(QWidget* parent) : QFileDialog(parent) {
    setObjectName(QStringLiteral("ProgramChooser"));
    setOption(QFileDialog::DontUseNativeDialog);
    setFileMode(QFileDialog::ExistingFile);
    setAcceptMode(QFileDialog::AcceptOpen);
    setNameFilters({ProgramsFilter, AllFilesFilter});
    connect(this, &QFileDialog::filterSelected, this, &ProgramChooser::showOnly);
    showOnly(ProgramsFilter);
}

void ProgramChooser::showOnly(const QString& nameFilter) {
    // Folders stay listed whatever the filter, to walk into them.
    setFilter(nameFilter == ProgramsFilter ? Listed | QDir::Executable : Listed);
}

QString ProgramChooser::choose() {
    setDirectory(QString::fromLatin1(ProgramFolder));
    selectNameFilter(ProgramsFilter);
    showOnly(ProgramsFilter);
    if (exec() != QDialog::Accepted || selectedFiles().isEmpty()) return {};
    return selectedFiles().constFirst();
}

}  // namespace stormcrest
