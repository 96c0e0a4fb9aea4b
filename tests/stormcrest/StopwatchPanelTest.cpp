/*
 * Drives the stopwatch on a clock the test owns. After the base startReady has built the window,
 * startReady replaces the window's time source with a lambda that returns nowMs. Time then moves
 * only when nowMs is raised. run() calls the tick handler directly, while fireAfterASecond() goes
 * through the timer's own signal. shown() reads the eight pictures back as text, so each test can
 * compare the display with an HH:MM:SS string.
 */
#include "MouseActions.h"
#include "ReadyWindowFixture.h"

using namespace stormcrest;

// The stopwatch on a virtual clock: a second passes only when the test says so.
class StopwatchPanel : public ReadyWindowFixture {
  protected:
    void startReady() {
        ReadyWindowFixture::startReady();
        // The lambda captures this rather than a copy of nowMs, so every later change to nowMs
        // reaches the window.
        window().setStopwatchTime([this] { return nowMs; });
    }
    // What the eight pictures show, as HH:MM:SS.
    QString shown() {
        QString text;
        // The list order is the display's left-to-right order, so the eight pictures map to the
        // eight characters of HH:MM:SS.
        for (const window::NamedPicture* image :
             {window().Image4, window().Image5, window().Image6, window().Image8, window().Image9,
              window().Image12, window().Image10, window().Image11}) {
            const QString picture = image->picture();
            // A "colon" picture becomes ':' and any other name loses its first five characters, so
            // "digit7" gives "7".
            text += picture == "colon" ? QString(":") : picture.mid(QString("digit").size());
        }
        return text;
    }
    // Seconds passing, each ended by the timer.
    void run(int seconds) {
        for (int i = 0; i < seconds; ++i) {
            // The clock moves before the tick, so each tick sees exactly one more second than the
            // last.
            nowMs += 1000;
            window().Timer1Timer();
        }
    }
    // One second, ended by the timer's own signal.
    void fireAfterASecond() {
        nowMs += 1000;
        // fire() emits the timer's signal, so this also covers the connection from Timer1 to its
        // handler.
        fire(window().Timer1);
    }

    std::int64_t nowMs = 0;
};

TEST_F(StopwatchPanel, DigitsSitInARowAndStartAtZero) {
    startReady();
    EXPECT_EQ(shown(), "00:00:00");
    EXPECT_EQ(window().Image4->geometry(), QRect(523, 412, 21, 30));
    // Image6 is the first colon: it is narrower than a digit and sits 3 pixels lower.
    EXPECT_EQ(window().Image6->geometry(), QRect(570, 415, 13, 30));
    EXPECT_EQ(window().Image11->geometry(), QRect(671, 412, 21, 30));
    // The timer only runs after START; its interval is one second.
    EXPECT_FALSE(window().Timer1.isActive());
    EXPECT_EQ(window().Timer1.interval(), 1000);
}

TEST_F(StopwatchPanel, HoursRollOverAndTheDayStartsAgain) {
    startReady();
    window().bsSkinButtonTimeStart->click();
    // 3599 seconds is 59 minutes 59 seconds; one more second carries into the hours.
    run(3599);
    EXPECT_EQ(shown(), "00:59:59");
    run(1);
    EXPECT_EQ(shown(), "01:00:00");
    // From 01:00:00, 22 hours and 3599 seconds reach 23:59:59; the next second wraps to 00:00:00
    // rather than 24.
    run(22 * 3600 + 3599);
    EXPECT_EQ(shown(), "23:59:59");
    run(1);
    EXPECT_EQ(shown(), "00:00:00");
}

TEST_F(StopwatchPanel, ResetKeepsTheHoursAndCountsOnFromThem) {
    startReady();
    window().bsSkinButtonTimeStart->click();
    run(3600 + 2 * 60 + 3);
    ASSERT_EQ(shown(), "01:02:03");
    // RETRY clears minutes and seconds but keeps the hours, and stops the timer.
    window().bsSkinButtonTimeRetry->click();
    EXPECT_EQ(shown(), "01:00:00");
    EXPECT_FALSE(window().Timer1.isActive());
    window().bsSkinButtonTimeStart->click();
    fireAfterASecond();
    EXPECT_EQ(shown(), "01:00:01");
}

TEST_F(StopwatchPanel, StartTwiceIsNoFasterAndPauseKeepsTheTime) {
    startReady();
    window().bsSkinButtonTimeStart->click();
    // A second START while running must not add another timer, or one fire would count twice.
    window().bsSkinButtonTimeStart->click();
    EXPECT_TRUE(window().Timer1.isActive());
    fireAfterASecond();
    EXPECT_EQ(shown(), "00:00:01");
    window().bsSkinButtonTimePause->click();
    EXPECT_FALSE(window().Timer1.isActive());
    EXPECT_EQ(shown(), "00:00:01");
    window().bsSkinButtonTimeStart->click();
    fireAfterASecond();
    EXPECT_EQ(shown(), "00:00:02");
}

TEST_F(StopwatchPanel, StopsWhenTheKeyboardGoes) {
    startReady();
    window().bsSkinButtonTimeStart->click();
    ASSERT_TRUE(keyboard.tell({"unplug"}));
    // The stop follows the unplug through the event loop, so the test waits for it instead of
    // checking at once.
    EXPECT_TRUE(settle([&] { return !window().Timer1.isActive(); }));
}

TEST_F(StopwatchPanel, StartWhileRunningKeepsTheSecondUnderWay) {
    startReady();
    window().bsSkinButtonTimeStart->click();
    // START again and again within the second: the second still ends on time.
    for (int ms : {300, 300, 300}) {
        nowMs += ms;
        window().bsSkinButtonTimeStart->click();
    }
    nowMs += 100;
    window().Timer1Timer();
    EXPECT_EQ(shown(), "00:00:01");
}

TEST_F(StopwatchPanel, AStalledLoopLosesNoSecond) {
    startReady();
    window().bsSkinButtonTimeStart->click();
    // 3.5 seconds in one tick count three whole seconds and keep the half; the next 500 ms
    // complete the fourth.
    nowMs += 3500;
    window().Timer1Timer();
    EXPECT_EQ(shown(), "00:00:03");
    nowMs += 500;
    window().Timer1Timer();
    EXPECT_EQ(shown(), "00:00:04");
}
