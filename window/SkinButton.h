#pragma once

#include <QAbstractButton>
#include <QString>
#include <utility>

#include "window/CaptionLayoutCache.h"
#include "window/SkinElementBinding.h"
#include "window/SkinState.h"

class QEnterEvent;
class QEvent;
class QPaintEvent;

namespace window {

class SkinData;

// A push button drawn from a skin element; its caption is drawn centred in the element's text
// colour. A button without a caption of its own (text() empty) shows its element's caption. A
// checked button shows its Down look.
class SkinButton : public QAbstractButton {
    Q_OBJECT
    Q_PROPERTY(QString skinElement READ skinElement WRITE setSkinElement)

  public:
    explicit SkinButton(QWidget* parent = nullptr);

    // Not owned; nullptr draws the neutral look.
    void setSkinData(const SkinData* skin) { binding_.setSkinData(skin); }
    const SkinData* skinData() const { return binding_.skinData(); }
    QString skinElement() const { return binding_.element(); }
    void setSkinElement(const QString& name) { binding_.setElement(name); }

    SkinState skinState() const;
    // What the button draws now: its own caption, or else its element's for the current state.
    QString shownCaption() const;
    QSize sizeHint() const override;
    // How the caption is laid out; tests count the layouts a paint makes through it.
    void setCaptionLayoutMaker(CaptionLayoutCache::Maker make) {
        captionLayouts_ = CaptionLayoutCache(std::move(make));
    }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    QString captionIn(SkinState state) const;
    int captionFlags() const;

    SkinElementBinding binding_;
    CaptionLayoutCache captionLayouts_;
    bool hovered_ = false;
};

}  // namespace window
