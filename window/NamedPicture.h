#pragma once

#include <QString>
#include <QWidget>

class QPaintEvent;

namespace window {

// A picture control drawn from one of the suite's pictures by name, at the screen's scale. A
// name with no picture draws nothing, as an empty picture control would.
class NamedPicture : public QWidget {
  public:
    explicit NamedPicture(QWidget* parent = nullptr);

    const QString& picture() const { return picture_; }
    void setPicture(const QString& name);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString picture_;
};

}  // namespace window
