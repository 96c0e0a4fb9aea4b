/*
 * Tests DBusNotificationSender against StandInNotifications on a private bus. The fixture opens
 * two named connections to that one bus, one for the sender and one for the service. serve() must
 * run before the sender notifies, so that the service owns the notifications name. A test that
 * leaves it out checks what the sender returns when no service answers.
 */
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QThread>
#include <QUrl>

#include "PrivateBus.h"
#include "StandInNotifications.h"
#include "osdpop/DBusNotificationSender.h"

namespace {

// The sender on a bus of its own, with the notification service served or not.
class DBusNotificationSenderTest : public testing::Test {
  protected:
    // bus_ is declared first, so it exists when both connections read its address.
    DBusNotificationSenderTest()
        : senderBus_(QDBusConnection::connectToBus(QString::fromStdString(bus_.address()),
                                                   QStringLiteral("sender"))),
          serviceBus_(QDBusConnection::connectToBus(QString::fromStdString(bus_.address()),
                                                    QStringLiteral("service"))) {}
    // The service thread stops before the connections close and before service_ is destroyed,
    // since members go in reverse order of declaration.
    ~DBusNotificationSenderTest() override {
        serviceThread_.quit();
        serviceThread_.wait();
        QDBusConnection::disconnectFromBus(QStringLiteral("sender"));
        QDBusConnection::disconnectFromBus(QStringLiteral("service"));
    }

    void serve() {
        service_.moveToThread(&serviceThread_);
        serviceThread_.start();
        // A failing ASSERT here leaves only serve(), not the test that called it.
        ASSERT_TRUE(serviceBus_.registerObject(QStringLiteral("/org/freedesktop/Notifications"),
                                               &service_, QDBusConnection::ExportAllSlots));
        ASSERT_TRUE(serviceBus_.registerService(QStringLiteral("org.freedesktop.Notifications")));
    }

    testsupport::PrivateBus bus_;
    QDBusConnection senderBus_;
    QDBusConnection serviceBus_;
    QThread serviceThread_;
    StandInNotifications service_;
};

}  // namespace

TEST_F(DBusNotificationSenderTest, NoticeReachesTheServiceWhichGivesItsId) {
    serve();
    osdpop::DBusNotificationSender sender(senderBus_);

    const auto id =
        sender.notify({QStringLiteral("Osdpop"), 7, QStringLiteral("/opt/osd/volup.svg"),
                       QStringLiteral("Volume up"), 2000});

    // The first notice the service gets is answered with FirstId.
    EXPECT_EQ(id, StandInNotifications::FirstId);
    const auto shown = service_.shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].appName, "Osdpop");
    EXPECT_EQ(shown[0].replacesId, 7u);
    EXPECT_EQ(shown[0].summary, "Volume up");
    EXPECT_EQ(shown[0].expireTimeout, 2000);
    // The picture path travels as a file URL in the hints, so it is turned back into a local path
    // before it is compared.
    EXPECT_EQ(QUrl(shown[0].hints.value(QStringLiteral("image-path")).toString()).toLocalFile(),
              "/opt/osd/volup.svg");
}

// serve() is not called, so nothing owns the notifications name when the sender notifies.
TEST_F(DBusNotificationSenderTest, WithoutAServiceThereIsNoId) {
    osdpop::DBusNotificationSender sender(senderBus_);

    EXPECT_EQ(sender.notify({QStringLiteral("Osdpop"), 0, QString(), QStringLiteral("Stop"), 2000}),
              std::nullopt);
}
