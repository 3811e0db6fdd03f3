#include "platform/win/qt/application_instance.h"

#include <QApplication>

namespace win::qt {

QApplication& EnsureApplication() {
    if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance())) return *existing;
    // Qt keeps references to argc and argv for the application's lifetime.
    static int argumentCount = 1;
    static char programName[] = "diskwright";
    static char* arguments[] = {programName, nullptr};
    // Never deleted: windows of the layer may outlive any scope we could
    // give it, and the process ends through ExitProcess.
    auto* application = new QApplication(argumentCount, arguments);
    QApplication::setApplicationName(QStringLiteral("Diskwright"));
    // The desktop matches the windows to the menu entry (and its icon) by this.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.diskwright.Diskwright"));
    QApplication::setQuitOnLastWindowClosed(false);
    return *application;
}

}  // namespace win::qt
