#include "platform/win/qt/udisks_unmount.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QList>
#include <QVariantMap>

namespace win::qt {
namespace {

const QString Service = QStringLiteral("org.freedesktop.UDisks2");

// Long enough for the user to answer the password prompt UDisks2 may show.
constexpr int CallMilliseconds = 120000;

}  // namespace

UnmountOutcome UnmountThroughUDisks(const std::string& device)
{
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected())
        return {false, "the system bus cannot be reached (" + bus.lastError().message().toStdString() + ")"};
    QDBusInterface manager(Service, QStringLiteral("/org/freedesktop/UDisks2/Manager"),
                           QStringLiteral("org.freedesktop.UDisks2.Manager"), bus);
    if (!manager.isValid())
        return {false, "UDisks2 does not answer (" + manager.lastError().message().toStdString() + ")"};
    QVariantMap which;
    which.insert(QStringLiteral("path"), QString::fromLocal8Bit(device.c_str()));
    const QDBusReply<QList<QDBusObjectPath>> found =
        manager.call(QStringLiteral("ResolveDevice"), which, QVariantMap());
    if (!found.isValid())
        return {false, "UDisks2 could not find " + device + " (" + found.error().message().toStdString() + ")"};
    if (found.value().isEmpty())
        return {false, "UDisks2 does not know " + device};
    QDBusInterface filesystem(Service, found.value().first().path(),
                              QStringLiteral("org.freedesktop.UDisks2.Filesystem"), bus);
    filesystem.setTimeout(CallMilliseconds);
    const QDBusMessage reply = filesystem.call(QStringLiteral("Unmount"), QVariantMap());
    if (reply.type() == QDBusMessage::ErrorMessage)
        return {false, reply.errorMessage().toStdString()};
    return {true, {}};
}

}  // namespace win::qt
