#pragma once

#include <QMetaObject>
#include <QTimer>

#include "ProgramFixture.h"
#include "core/KeyboardGeometry.h"
#include "core/KeyboardView.h"

// The program started against the keyboard in process and ready for edits: the store loaded,
// the start-up status query done, the window unlocked.
class ReadyWindowFixture : public ProgramFixture {
  protected:
    void startReady(const stormcrest::core::KeyboardModel& stored = {}) {
        ASSERT_EQ(
            suite::ConfigurationFiles::saveStore(stored, stormcrest::core::StoreChange::ReadBack),
            suite::ConfigurationFiles::Outcome::Done);
        setApFlag(0);
        start(&keyboard);
        ASSERT_TRUE(settleReady());
        ASSERT_TRUE(window().isEnabled());
    }
    stormcrest::core::KeyboardModel& model() { return program->state().model; }
    stormcrest::core::EditSession& session() { return program->state().session; }
    // Where the marker goes to point at a control.
    static QPoint markerOver(const QWidget* control) {
        const QRect spot = control->geometry();
        const auto marker = stormcrest::core::KeyboardView::markerOver(
            {spot.x(), spot.y(), spot.width(), spot.height()});
        return {marker.left, marker.top};
    }
    QLabel* standardKey(int n) { return window().NK[static_cast<std::size_t>(n - 1)]; }
    window::SkinButton* keyButton(int n) {
        return window().bsSkinButtonHotkey[static_cast<std::size_t>(n - 1)];
    }
    QStringList keyButtonElements() {
        QStringList elements;
        for (auto* button : window().bsSkinButtonHotkey) elements << button->skinElement();
        return elements;
    }
    // Every key button plain but key n, highlighted (none for 0).
    static QStringList elementsHighlighting(int n) {
        QStringList elements;
        for (int i = 1; i <= stormcrest::TZnForm3::KeyButtons; ++i)
            elements << QString(i == n ? "t%1atbutton" : "t%1button").arg(i);
        return elements;
    }
    // The timer fires once, through whatever is connected to it.
    static void fire(QTimer& timer) { QMetaObject::invokeMethod(&timer, "timeout"); }
};
