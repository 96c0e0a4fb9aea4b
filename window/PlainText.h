#pragma once

#include <QString>

class QLabel;

namespace window {

// Texts from files (the language file, a launch path, the registry) are shown as written. A
// control that took one for markup would also load what the markup names: an <img> of a pipe
// would hang the program.
class PlainText {
  public:
    // For setToolTip, which takes markup whenever Qt::mightBeRichText says so: such a text is
    // handed over as markup that shows it as written.
    static QString toolTip(const QString& text);
    // A label that shows its texts as written.
    static QLabel* label(QLabel* label);
};

}  // namespace window
