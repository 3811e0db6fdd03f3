#include "platform/win/qt/work_progress.h"

#include <QElapsedTimer>

#include "platform/win/qt/drive_bay_widget.h"
#include "platform/win/qt/frame_window_widget.h"
#include "platform/win/qt/screen_backend.h"

namespace win::qt {
namespace {

// Painting costs time too: at most this often.
constexpr qint64 kRepaintInterval = 100;

struct Progress {
    QElapsedTimer started;
    qint64 lastShown = -kRepaintInterval;
    int delay = 500;
    bool running = false;
    bool shown = false;
};

Progress& State() {
    static Progress progress;
    return progress;
}

DriveBayWidget* Bay() {
    ScreenBackend* backend = ScreenBackend::Instance();
    FrameWindowWidget* frame = backend ? backend->MainFrameWidget() : nullptr;
    return frame ? &frame->DriveBay() : nullptr;
}

}  // namespace

void ShowWorkProgress(const std::string& directory, std::size_t filesFound) {
    Progress& progress = State();
    if (!progress.running) {
        progress.running = true;
        progress.started.start();
        progress.lastShown = -kRepaintInterval;
    }
    const qint64 elapsed = progress.started.elapsed();
    if (elapsed < progress.delay || elapsed - progress.lastShown < kRepaintInterval) return;
    progress.lastShown = elapsed;
    if (DriveBayWidget* bay = Bay()) {
        bay->ShowProgress(QStringLiteral("Reading %1  (%2 files found)")
                              .arg(QString::fromLocal8Bit(directory.c_str()))
                              .arg(filesFound));
        progress.shown = true;
    }
}

void EndWorkProgress() {
    Progress& progress = State();
    progress.running = false;
    if (!progress.shown) return;
    progress.shown = false;
    if (DriveBayWidget* bay = Bay()) bay->ShowProgress(QString());
}

void SetWorkProgressDelay(int milliseconds) { State().delay = milliseconds; }

}  // namespace win::qt
