#pragma once

#include <QColor>
#include <QFrame>

class QLabel;
class QPaintEvent;
class QResizeEvent;

namespace stormcrest {

// The backlight dialog's preview: a black frame showing the colour being tried, with its label
// on a dark band at the top, so that the label stays readable on any colour.
class PreviewPanel : public QFrame {
  public:
    static constexpr int BorderWidth = 4;
    static constexpr int LabelHeight = 30;

    explicit PreviewPanel(QWidget* parent);

    QLabel* label() const { return label_; }
    QColor colour() const { return colour_; }
    void setColour(const QColor& colour);
    // Where the colour is shown.
    QRect colourRect() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    QLabel* label_;
    QColor colour_ = Qt::black;
};

}  // namespace stormcrest
