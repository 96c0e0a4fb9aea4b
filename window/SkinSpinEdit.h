#pragma once

#include <QDoubleSpinBox>
#include <QRect>
#include <QString>
#include <QValidator>
#include <optional>

#include "window/SkinElementBinding.h"
#include "window/SkinState.h"

class QEnterEvent;
class QEvent;
class QFocusEvent;
class QMouseEvent;
class QPaintEvent;
class QResizeEvent;

namespace window {

class SkinData;

// A number field drawn from a skin element: the element as its frame, the number in the
// element's text colour, and an up and a down arrow button (the Button part) at its right edge.
// A number typed beyond the range is taken as the nearest end of it when the typing ends. Whole
// numbers, on the element "spinedit", unless told otherwise.
class SkinSpinEdit : public QDoubleSpinBox {
    Q_OBJECT
    Q_PROPERTY(QString skinElement READ skinElement WRITE setSkinElement)

  public:
    explicit SkinSpinEdit(QWidget* parent = nullptr);

    // Not owned; nullptr draws the neutral look.
    void setSkinData(const SkinData* skin) { binding_.setSkinData(skin); }
    const SkinData* skinData() const { return binding_.skinData(); }
    QString skinElement() const { return binding_.element(); }
    void setSkinElement(const QString& name) { binding_.setElement(name); }

    // Down while typing into it, Hover under the pointer.
    SkinState skinState() const;
    // An arrow is Down while held and Disabled where the value cannot go further.
    SkinState arrowState(Qt::ArrowType arrow) const;
    QRect arrowRect(Qt::ArrowType arrow) const;
    // How many characters may be typed.
    void setMaxLength(int characters);

    QValidator::State validate(QString& input, int& position) const override;
    void fixup(QString& input) const override;
    double valueFromText(const QString& text) const override;
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    // A number as typed, whatever the range; nullopt when it is none or has too many decimals.
    std::optional<double> typedNumber(const QString& text) const;
    int arrowWidth() const;
    Qt::ArrowType arrowAt(const QPoint& point) const;
    void setHoveredArrow(Qt::ArrowType arrow);
    void placeEditor();
    // The typed text takes the element's text colour for the field's state.
    void restyle();

    SkinElementBinding binding_;
    bool hovered_ = false;
    Qt::ArrowType hoveredArrow_ = Qt::NoArrow;
    Qt::ArrowType heldArrow_ = Qt::NoArrow;
};

}  // namespace window
