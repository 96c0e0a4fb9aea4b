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

// A check box or radio box drawn from a skin element: checked shows the Down look, and a caption
// of its own is drawn at the left of the caption area, in the element's text colour. Radio boxes
// with the same parent are one group: checking one unchecks the others, and a checked one stays
// checked when clicked. A check box on the element "checkradio" unless told otherwise.
class SkinCheckRadio : public QAbstractButton {
    Q_OBJECT
    Q_PROPERTY(QString skinElement READ skinElement WRITE setSkinElement)

  public:
    enum class Kind { CheckBox, RadioBox };

    explicit SkinCheckRadio(QWidget* parent = nullptr);
    SkinCheckRadio(Kind kind, QWidget* parent);

    Kind kind() const { return autoExclusive() ? Kind::RadioBox : Kind::CheckBox; }
    void setKind(Kind kind) { setAutoExclusive(kind == Kind::RadioBox); }

    // Not owned; nullptr draws the neutral look.
    void setSkinData(const SkinData* skin) { binding_.setSkinData(skin); }
    const SkinData* skinData() const { return binding_.skinData(); }
    QString skinElement() const { return binding_.element(); }
    void setSkinElement(const QString& name) { binding_.setElement(name); }

    // Down while checked, Hover under the pointer or while pressed.
    SkinState skinState() const;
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
    SkinElementBinding binding_;
    CaptionLayoutCache captionLayouts_;
    bool hovered_ = false;
};

}  // namespace window
