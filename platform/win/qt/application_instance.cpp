#include "platform/win/qt/application_instance.h"

#include <QApplication>

#include <cstdio>
#include <unistd.h>

namespace win::qt {
namespace {

// The toolkit ends the process with an abort, and advice to reinstall, when
// it finds no screen (no DISPLAY, a display that refuses): that is said
// plainly instead, and the program ends as any refused start does.
void NoScreen(QtMsgType type, const QMessageLogContext&, const QString& message) {
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
    if (type != QtFatalMsg) return;
    std::fprintf(stderr,
                 "diskwright: no screen to show the program on: start it in a desktop session "
                 "(DISPLAY or WAYLAND_DISPLAY names the display)\n");
    _exit(2);
}

}  // namespace

QApplication& EnsureApplication() {
    if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance())) return *existing;
    // Qt keeps references to argc and argv for the application's lifetime.
    static int argumentCount = 1;
    static char programName[] = "diskwright";
    static char* arguments[] = {programName, nullptr};
    // Never deleted: windows of the layer may outlive any scope we could
    // give it, and the process ends through ExitProcess.
    const QtMessageHandler previous = qInstallMessageHandler(NoScreen);
    auto* application = new QApplication(argumentCount, arguments);
    qInstallMessageHandler(previous);
    QApplication::setApplicationName(QStringLiteral("Diskwright"));
    // The desktop matches the windows to the menu entry (and its icon) by this.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.diskwright.Diskwright"));
    QApplication::setQuitOnLastWindowClosed(false);
    return *application;
}

}  // namespace win::qt
