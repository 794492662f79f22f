#include "EngineAccessibility.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QVariantMap>
#include <QtGlobal>

namespace {

const char EngineSwitch[] = "QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY";
// A bus that does not answer costs the start at most this.
constexpr int BusAnswerMs = 250;

// The accessibility bus's status, as the toolkit itself reads it: on while a screen reader (or
// another assistive technology) runs. Asking never starts the bus.
bool AssistiveTechnologyListens() {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected() || !bus.interface()->isServiceRegistered(QStringLiteral("org.a11y.Bus")))
    return false;
  QDBusMessage ask = QDBusMessage::createMethodCall(
      QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
      QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("GetAll"));
  ask << QStringLiteral("org.a11y.Status");
  const QDBusMessage answer = bus.call(ask, QDBus::Block, BusAnswerMs);
  if (answer.type() != QDBusMessage::ReplyMessage || answer.arguments().isEmpty()) return false;
  const QVariantMap status = qdbus_cast<QVariantMap>(answer.arguments().constFirst());
  return status.value(QStringLiteral("IsEnabled")).toBool() ||
         status.value(QStringLiteral("ScreenReaderEnabled")).toBool();
}

bool Wanted() {
  if (qEnvironmentVariableIsSet(EngineSwitch)) return true;
  if (qEnvironmentVariableIntValue("QT_LINUX_ACCESSIBILITY_ALWAYS_ON") != 0) return true;
  return AssistiveTechnologyListens();
}

}  // namespace

bool EnableEngineAccessibility() {
  static const bool enabled = [] {
    const bool wanted = Wanted();
    // Off by default in the engine: its accessibility tree costs every page's load.
    if (wanted) qputenv(EngineSwitch, "1");
    return wanted;
  }();
  return enabled;
}
