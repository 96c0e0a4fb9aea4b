#pragma once

#include <QString>
#include <QWidget>

#include "stormcrest/skin/SkinElementBinding.h"

class QPaintEvent;

namespace stormcrest::skin {

class SkinData;

// A form's background, drawn from the skin's "form" element unless told otherwise; windows use
// it as their central widget and put their controls on it.
class SkinBackground : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString skinElement READ skinElement WRITE setSkinElement)

  public:
    explicit SkinBackground(QWidget* parent = nullptr);

    void setSkinData(const SkinData* skin);  // not owned; nullptr = default look
    const SkinData* skinData() const { return binding_.skinData(); }
    QString skinElement() const { return binding_.element(); }
    void setSkinElement(const QString& name);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void restyle();

    SkinElementBinding binding_;
};

}  // namespace stormcrest::skin
