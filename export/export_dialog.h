#pragma once
// The Export command of the Repository menu: the dialog "Export Catalogue"
// (EXPORTDLG) asks for the format (CSV, JSON or a page to share), whether
// the whole catalogue or the repository selected in the main window is
// exported, and the DOS path of the file; Ok writes the file (asking first
// before replacing one) and says where it went. The export is the command
// line's (catalogue_walk.h), read from the program's own data files. Opened
// from a file search, it offers the lines of the search instead of the
// selection (as CSV or JSON rows, in the list's order).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "export/file_lines.h"
#include "platform/win/dialog.h"
#include "platform/win/message_box.h"
#include "search/lines_export.h"
#include "store/record_codes.h"

namespace exporting {

namespace control {
inline constexpr win::ControlId Csv = 301;
inline constexpr win::ControlId Json = 302;
inline constexpr win::ControlId Html = 303;
inline constexpr win::ControlId WholeCatalogue = 311;
inline constexpr win::ControlId Selected = 312;
inline constexpr win::ControlId FileName = 321;
}  // namespace control

// The repository selected in the main window.
struct SelectedRepository {
    store::Level level = store::Level::Library;
    std::int32_t identifier = 0;
    std::string name;
};

class ExportDlg : public win::Dialog {
public:
    // `lines`: those of the search it was opened from, if any.
    ExportDlg(win::Window* parent, std::optional<SelectedRepository> selected,
              std::optional<search::LinesToExport> lines = std::nullopt);

protected:
    void SetupWindow() override;
    void Command(win::CommandId id, win::Notification notification) override;
    void Ok() override;

private:
    // Writes the export; false after its message when it could not.
    bool Export(const std::string& path);
    std::string DefaultName() const;
    void Tell(win::StringId text, const std::string& fill, win::BoxIcon icon);

    std::optional<SelectedRepository> selected_;
    std::optional<search::LinesToExport> lines_;
};

// Runs the dialog modally over `parent`.
void RunExportCommand(win::Window* parent, std::optional<SelectedRepository> selected,
                      std::optional<search::LinesToExport> lines = std::nullopt);
// The searches' Export, as start-up installs it.
void InstallSearchLinesExport();

}  // namespace exporting
