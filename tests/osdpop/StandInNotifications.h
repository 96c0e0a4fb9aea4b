#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <mutex>
#include <vector>

// A notification service that keeps what it is asked to show; it answers from its own thread,
// since the sender waits for the answer.
class StandInNotifications : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

  public:
    struct Shown {
        QString appName;
        uint replacesId;
        QString summary;
        QVariantMap hints;
        int expireTimeout;
    };
    static constexpr uint FirstId = 40;

    std::vector<Shown> shown() const {
        const std::lock_guard lock(mutex_);
        return shown_;
    }

  public Q_SLOTS:
    uint Notify(const QString& appName, uint replacesId, const QString&, const QString& summary,
                const QString&, const QStringList&, const QVariantMap& hints, int expireTimeout) {
        const std::lock_guard lock(mutex_);
        shown_.push_back({appName, replacesId, summary, hints, expireTimeout});
        return FirstId + static_cast<uint>(shown_.size()) - 1;
    }

  private:
    mutable std::mutex mutex_;
    std::vector<Shown> shown_;
};
