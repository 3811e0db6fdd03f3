#include "platform/win/qt/session_end.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>

#include <cerrno>
#include <cstring>

#include "platform/win/qt/application_instance.h"
#include "platform/win/qt/frame_window_widget.h"

namespace win::qt {
namespace {

int wakeUp[2] = {-1, -1};

// Async-signal-safe: one write, errno kept. A full pipe already wakes the loop.
void Noted(int) {
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(wakeUp[1], &byte, 1);
    errno = saved;
}

void CloseMainWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* frame = dynamic_cast<FrameWindowWidget*>(widget)) {
            // Its close event hands the Close to the layer, as the title bar's would.
            frame->close();
            return;
        }
    }
    // Still starting: the main window comes in a moment.
    QTimer::singleShot(10, [] { CloseMainWindow(); });
}

void Drain() {
    char bytes[64];
    while (read(wakeUp[0], bytes, sizeof bytes) > 0) {
    }
    CloseMainWindow();
}

}  // namespace

std::optional<std::string> WatchSessionEnd() {
    if (wakeUp[0] >= 0) return std::nullopt;
    EnsureApplication();
    if (pipe2(wakeUp, O_CLOEXEC | O_NONBLOCK) != 0) return std::string("pipe: ") + std::strerror(errno);
    auto* notifier = new QSocketNotifier(wakeUp[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] { Drain(); });
    struct sigaction action {};
    action.sa_handler = Noted;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGHUP, SIGINT})
        if (sigaction(signal, &action, nullptr) != 0) return std::string("sigaction: ") + std::strerror(errno);
    return std::nullopt;
}

}  // namespace win::qt
