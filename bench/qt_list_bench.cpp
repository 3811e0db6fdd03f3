// Filling a shown list box on the screen backend (Qt, offscreen): 10,000
// lines added one by one, as the View Disk and View Bin dialogs add them (a
// sorted list in reverse order, a plain one in order),
// against ten fills of 1,000 lines (what the lines cost when each costs the
// same). Run by hand: build/bench/dw_qt_list_bench

#include <QApplication>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "bench/bench_report.h"
#include "platform/win/dialog.h"
#include "platform/win/list_box.h"
#include "platform/win/qt/qt_backend.h"
#include "platform/win/resources.h"

namespace {

constexpr const char* Script = R"(
BENCHDLG DIALOG 10, 10, 200, 140
STYLE POPUP | CAPTION | SYSMENU | VISIBLE
CAPTION "Bench"
FONT 8, "Helv"
BEGIN
  LISTBOX 181, 4, 4, 190, 110, SORT | EXTENDEDSEL | USETABSTOPS | VSCROLL | NOTIFY
  LISTBOX 182, 4, 4, 190, 110, EXTENDEDSEL | USETABSTOPS | VSCROLL
END
)";

void Quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

double Fill(win::ControlId list, int lines, int runs) {
    std::unique_ptr<win::Dialog> dialog;
    return bench::MedianMilliseconds(
        runs,
        [&] {
            win::ListBox& box = dialog->List(list);
            // The sorted list gets its lines in reverse order, each at the top.
            const bool reverse = box.IsSorted();
            for (int k = 0; k < lines; ++k) {
                box.AddString("FILE" + std::to_string(100000 + (reverse ? lines - k : k)) + ".TXT\t1234", k);
            }
            QCoreApplication::processEvents();
        },
        [&] {
            if (dialog) dialog->Destroy();
            dialog = std::make_unique<win::Dialog>(nullptr, "BENCHDLG");
            dialog->Create();
            dialog->ShowWindow(win::ShowState::Normal);
            QCoreApplication::processEvents();
        });
}

}  // namespace

int main() {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    qInstallMessageHandler(Quiet);
    win::qt::Install();
    if (const auto error = win::Resources::Instance().AddScript(Script, "bench.rc")) {
        std::fprintf(stderr, "%s\n", error->Describe().c_str());
        return 1;
    }
    for (win::ControlId list : {win::ControlId(181), win::ControlId(182)}) {
        const double small = Fill(list, 1000, 5);
        const double large = Fill(list, 10000, 3);
        bench::Report(std::string("Qt: a shown ") + (list == 181 ? "sorted list, 10,000 lines in reverse" : "plain list, 10,000 lines"), large,
                      "10 x 1,000 lines", 10 * small, 2);
    }
    return 0;
}
