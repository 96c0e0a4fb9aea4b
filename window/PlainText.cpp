/*
 * Keeps texts from files from being taken as markup: a tooltip is escaped only when Qt would treat
 * it as rich text, and a label is switched to plain text.
 */
#include "window/PlainText.h"

#include <QLabel>
#include <QTextDocument>

namespace window {

QString PlainText::toolTip(const QString& text) {
    if (!Qt::mightBeRichText(text)) return text;
    return Qt::convertFromPlainText(text, Qt::WhiteSpacePre);
}

QLabel* PlainText::label(QLabel* label) {
    label->setTextFormat(Qt::PlainText);
    return label;
}

}  // namespace window
