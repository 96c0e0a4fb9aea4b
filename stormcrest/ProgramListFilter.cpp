/*
 * Hides files the user may not run from the chooser's list while programs-only is on; folders
 * always stay.
 */
#include "stormcrest/ProgramListFilter.h"

#include <QFileSystemModel>

namespace stormcrest {

void ProgramListFilter::setProgramsOnly(bool programsOnly) {
    // Skips the refilter when nothing changes; invalidateFilter makes the proxy ask
    // filterAcceptsRow again for every row.
    if (programsOnly == programsOnly_) return;
    programsOnly_ = programsOnly;
    invalidateFilter();
}

bool ProgramListFilter::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
    if (!programsOnly_) return true;
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    // Any other source model is shown unfiltered.
    if (files == nullptr) return true;
    const QModelIndex entry = files->index(sourceRow, 0, sourceParent);
    // Folders stay listed, to walk into them.
    return files->isDir(entry) || files->fileInfo(entry).isExecutable();
}

}  // namespace stormcrest
