#pragma once

#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class QMouseEvent;
class QPaintEvent;

namespace stormcrest {

// One column of the macro editor: rows of 18 pixels over the column's picture, each with its
// icon at the left edge and its text beside it, the selected row on the highlight colour. A
// press tells the row under the pointer.
class MacroColumn : public QWidget {
  public:
    static constexpr int RowHeight = 18;
    static constexpr int VisibleRows = 8;

    struct Row {
        QString icon;
        QString text;
    };

    MacroColumn(QWidget* parent, const QString& name, const QString& background);

    void setRows(QList<Row> rows);
    const QList<Row>& rows() const { return rows_; }
    void setFirstRow(int row);
    int firstRow() const { return firstRow_; }
    void setSelected(std::optional<int> row);
    // The row a press at y falls on, whether or not there is one.
    int rowAt(int y) const { return firstRow_ + y / RowHeight; }
    // How many rows the last paint drew.
    int paintedRows() const { return paintedRows_; }
    void setPressHandler(std::function<void(int y)> handler) { pressed_ = std::move(handler); }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    QString background_;
    QList<Row> rows_;
    int firstRow_ = 0;
    std::optional<int> selected_;
    int paintedRows_ = 0;
    std::function<void(int y)> pressed_;
};

}  // namespace stormcrest
