#include "stormcrest/CaptionFit.h"

#include <QAction>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QLabel>
#include <algorithm>

#include "core/FunctionChoices.h"
#include "stormcrest/TZnForm3.h"
#include "window/SkinButton.h"
#include "window/SkinData.h"

namespace stormcrest {
namespace {

// Below this a caption is no longer read at a glance; the skin's own layout takes over there.
constexpr int SmallestPixels = 7;

bool allFit(const QFont& font, const QStringList& texts, int width) {
    const QFontMetricsF metrics(font);
    return std::all_of(texts.begin(), texts.end(), [&](const QString& text) {
        return metrics.horizontalAdvance(text) <= width - 2 * CaptionFit::Spare;
    });
}

const window::SkinElement& elementOf(const window::SkinButton& button) {
    static const window::SkinData none;
    const window::SkinData* skin = button.skinData() != nullptr ? button.skinData() : &none;
    return skin->elementOrNeutral(button.skinElement());
}

}  // namespace

void CaptionFit::fitMainWindow(TZnForm3& window) {
    // The panels show the functions' texts, as the menu has them; DEFAULT empties its panel.
    QStringList functions;
    for (int choice = 1; choice <= TZnForm3::MenuItems; ++choice) {
        if (choice == core::FunctionChoices::Default) continue;
        functions << window.pmenu[static_cast<std::size_t>(choice - 1)]->text();
    }
    fitLabels({window.TntLabel.begin(), window.TntLabel.end()}, functions);
    fitButtons({window.bsSkinButtonReset, window.bsSkinButtonRegist, window.bsSkinButtonInfo});
}

int CaptionFit::pixelsOf(const QFont& font) {
    return QFontInfo(font).pixelSize();
}

QFont CaptionFit::fitting(const QFont& font, const QStringList& texts, int width) {
    QFont fitted = font;
    for (int pixels = pixelsOf(font); !allFit(fitted, texts, width) && pixels > SmallestPixels;)
        fitted.setPixelSize(--pixels);
    return fitted;
}

void CaptionFit::fitLabels(const std::vector<QLabel*>& labels, const QStringList& texts) {
    if (labels.empty()) return;
    int pixels = pixelsOf(labels.front()->font());
    for (const QLabel* label : labels) {
        const QFont fitted = fitting(label->font(), texts, label->contentsRect().width());
        pixels = std::min(pixels, pixelsOf(fitted));
    }
    for (QLabel* label : labels) {
        if (pixelsOf(label->font()) == pixels) continue;
        QFont font = label->font();
        font.setPixelSize(pixels);
        label->setFont(font);
    }
}

void CaptionFit::fitButtons(const std::vector<window::SkinButton*>& buttons) {
    if (buttons.empty()) return;
    int pixels = pixelsOf(buttons.front()->font());
    for (const window::SkinButton* button : buttons) {
        const window::SkinElement& element = elementOf(*button);
        QFont drawn = button->font();
        if (element.captionBold()) drawn.setBold(true);
        const int width = button->rect().marginsRemoved(element.captionMargins()).width();
        pixels = std::min(pixels, pixelsOf(fitting(drawn, {button->shownCaption()}, width)));
    }
    for (window::SkinButton* button : buttons) {
        if (pixelsOf(button->font()) == pixels) continue;
        QFont font = button->font();
        font.setPixelSize(pixels);
        button->setFont(font);
    }
}

}  // namespace stormcrest
