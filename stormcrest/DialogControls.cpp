#include "stormcrest/DialogControls.h"

#include <QPalette>

#include "stormcrest/SkinnedForm.h"
#include "window/PlainText.h"

namespace stormcrest {

QLabel* DialogControls::messageLabel(QWidget* parent, const QRect& geometry, const QFont& font) {
    auto* label = window::PlainText::label(new QLabel(parent));
    label->setObjectName(QStringLiteral("TntLabel1"));
    label->setGeometry(geometry);
    label->setFont(font);
    label->setAttribute(Qt::WA_TranslucentBackground);
    whiteText(label);
    return label;
}

void DialogControls::whiteText(QWidget* control) {
    QPalette palette = control->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    control->setPalette(palette);
}

window::SkinButton* DialogControls::button(QWidget* parent, const QString& name,
                                           const QRect& geometry) {
    auto* button = new window::SkinButton(parent);
    button->setObjectName(name);
    button->setGeometry(geometry);
    if (const auto* form = dynamic_cast<const SkinnedForm*>(parent))
        button->setSkinData(&form->skinData());
    button->setSkinElement(QStringLiteral("button"));
    return button;
}

void DialogControls::boldInterfaceFont(QWidget* control, const QFont& font) {
    QFont bold = font;
    bold.setBold(true);
    control->setFont(bold);
}

}  // namespace stormcrest
