#include "MouseActions.h"
#include "ReadyWindowFixture.h"

using namespace stormcrest;

class StopwatchPanel : public ReadyWindowFixture {
  protected:
    // What the eight pictures show, as HH:MM:SS.
    QString shown() {
        QString text;
        for (const window::NamedPicture* image :
             {window().Image4, window().Image5, window().Image6, window().Image8, window().Image9,
              window().Image12, window().Image10, window().Image11}) {
            const QString picture = image->picture();
            text += picture == "colon" ? QString(":") : picture.mid(QString("digit").size());
        }
        return text;
    }
    void run(int seconds) {
        for (int i = 0; i < seconds; ++i) window().Timer1Timer();
    }
};

TEST_F(StopwatchPanel, DigitsSitInARowAndStartAtZero) {
    startReady();
    EXPECT_EQ(shown(), "00:00:00");
    EXPECT_EQ(window().Image4->geometry(), QRect(523, 412, 21, 30));
    EXPECT_EQ(window().Image6->geometry(), QRect(570, 415, 13, 30));
    EXPECT_EQ(window().Image11->geometry(), QRect(671, 412, 21, 30));
    EXPECT_FALSE(window().Timer1.isActive());
    EXPECT_EQ(window().Timer1.interval(), 1000);
}

TEST_F(StopwatchPanel, HoursRollOverAndTheDayStartsAgain) {
    startReady();
    run(3599);
    EXPECT_EQ(shown(), "00:59:59");
    run(1);
    EXPECT_EQ(shown(), "01:00:00");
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
    window().bsSkinButtonTimeRetry->click();
    EXPECT_EQ(shown(), "01:00:00");
    EXPECT_FALSE(window().Timer1.isActive());
    window().bsSkinButtonTimeStart->click();
    fire(window().Timer1);
    EXPECT_EQ(shown(), "01:00:01");
}

TEST_F(StopwatchPanel, StartTwiceIsNoFasterAndPauseKeepsTheTime) {
    startReady();
    window().bsSkinButtonTimeStart->click();
    window().bsSkinButtonTimeStart->click();
    EXPECT_TRUE(window().Timer1.isActive());
    fire(window().Timer1);
    EXPECT_EQ(shown(), "00:00:01");
    window().bsSkinButtonTimePause->click();
    EXPECT_FALSE(window().Timer1.isActive());
    EXPECT_EQ(shown(), "00:00:01");
    window().bsSkinButtonTimeStart->click();
    fire(window().Timer1);
    EXPECT_EQ(shown(), "00:00:02");
}

TEST_F(StopwatchPanel, StopsWhenTheKeyboardGoes) {
    startReady();
    window().bsSkinButtonTimeStart->click();
    ASSERT_TRUE(keyboard.tell({"unplug"}));
    EXPECT_TRUE(settle([&] { return !window().Timer1.isActive(); }));
}
