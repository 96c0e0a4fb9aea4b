#pragma once

#include <QAbstractButton>
#include <QString>

#include "stormcrest/skin/SkinElementBinding.h"
#include "stormcrest/skin/SkinState.h"

class QEnterEvent;
class QEvent;
class QPaintEvent;

namespace stormcrest::skin {

class SkinData;

// A push button drawn from a skin element; its caption (text()) is drawn centred in the
// element's text colour. A checked button shows its Down look.
class SkinButton : public QAbstractButton {
    Q_OBJECT
    Q_PROPERTY(QString skinElement READ skinElement WRITE setSkinElement)

  public:
    explicit SkinButton(QWidget* parent = nullptr);

    void setSkinData(const SkinData* skin);  // not owned; nullptr = default look
    const SkinData* skinData() const { return binding_.skinData(); }
    QString skinElement() const { return binding_.element(); }
    void setSkinElement(const QString& name);

    SkinState skinState() const;
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    SkinElementBinding binding_;
    bool hovered_ = false;
};

}  // namespace stormcrest::skin
