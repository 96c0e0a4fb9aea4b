#pragma once

#include <QSortFilterProxyModel>

namespace stormcrest {

// The program chooser's list: every folder, and of the files only those the user may run. It
// reads what the file system model already knows of each file, so the folder lists as soon as
// the model has it; everything shows when it is off.
class ProgramListFilter : public QSortFilterProxyModel {
  public:
    explicit ProgramListFilter(QObject* parent = nullptr) : QSortFilterProxyModel(parent) {}

    void setProgramsOnly(bool programsOnly);
    bool programsOnly() const { return programsOnly_; }

  protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

  private:
    bool programsOnly_ = true;
};

}  // namespace stormcrest
