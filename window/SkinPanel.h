#pragma once

#include <QFrame>
#include <QString>

#include "window/SkinElementBinding.h"

class QPaintEvent;

namespace window {

class SkinData;

// A panel drawn from a skin element in place of a frame; the labels it holds take the
// element's text colour.
class SkinPanel : public QFrame {
    Q_OBJECT
    Q_PROPERTY(QString skinElement READ skinElement WRITE setSkinElement)

  public:
    explicit SkinPanel(QWidget* parent = nullptr);

    // Not owned; nullptr draws the neutral look.
    void setSkinData(const SkinData* skin) { binding_.setSkinData(skin); }
    const SkinData* skinData() const { return binding_.skinData(); }
    QString skinElement() const { return binding_.element(); }
    void setSkinElement(const QString& name) { binding_.setElement(name); }

  protected:
    // For kinds of panel that start out on an element of their own.
    SkinPanel(const QString& element, QWidget* parent);

    void paintEvent(QPaintEvent* event) override;

  private:
    SkinElementBinding binding_;
};

}  // namespace window
