#pragma once

#include <QLabel>
#include <QString>

namespace window {

// A one-line label whose text, when longer than the label, loses its beginning instead of its
// end: a panel that reads "LAUNCH firefox" shows "…firefox", the part that tells keys apart. The
// label keeps its whole text; only the drawing is shortened.
class ElidedLabel : public QLabel {
    Q_OBJECT

  public:
    // Its texts (a function's name, a program's path) are shown as written.
    explicit ElidedLabel(QWidget* parent = nullptr);

    // The text as drawn at the label's present font and size.
    QString shownText() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace window
