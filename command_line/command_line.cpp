/*
 * Carries a command from its words to its exit status. Run answers help and version itself and
 * sends export and find to RunOnCatalogue. That opens the data files, loads the places, opens the
 * output and lets a writer stream the records into it through OutputSink. The output is committed
 * only after the reading has succeeded, so the order of these steps matters. Damage notices gather
 * in one list and do not by themselves change the exit status.
 */
#include "command_line/command_line.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "command_line/arguments.h"
#include "command_line/file_find.h"
#include "command_line/host_catalogue.h"
#include "command_line/messages.h"
#include "command_line/text_lines_writer.h"
#include "export/catalogue_walk.h"
#include "export/csv_writer.h"
#include "export/html_writer.h"
#include "export/json_writer.h"
#include "platform/hostfile/output_file.h"
#include "platform/win/resources.h"

namespace command_line {
namespace {

constexpr int Done = 0;
constexpr int NothingFound = 1;
constexpr int Failed = 2;

// Lets the writers, which know only a ByteSink, reach the output file. Write hands back no result;
// RunOnCatalogue looks for output errors at Open and Commit. The file is held by reference and
// must outlive the sink.
class OutputSink : public exporting::ByteSink {
public:
    explicit OutputSink(hostfile::OutputFile& file) : file_(file) {}
    void Write(std::string_view bytes) override { file_.Write(bytes); }

private:
    hostfile::OutputFile& file_;
};

std::string StartDirectory() {
    const char* home = std::getenv("DW_HOME");
    // An empty DW_HOME counts as unset.
    return home && *home ? std::string(home) : std::string(".");
}

// A read failure ("DWFILES.DAT: reason") with the file's path.
void TellUnreadable(const std::string& directory, const std::string& error) {
    // With the directory ".", "DWFILES.DAT: reason" is told as "./DWFILES.DAT" and "reason".
    // Without a colon the whole text is taken as the file name, because substr(0, npos) keeps
    // everything, and the reason is empty.
    const std::size_t colon = error.find(": ");
    const std::string reason = colon == std::string::npos ? "" : error.substr(colon + 2);
    Complain(text::UnableToRead, {directory + "/" + error.substr(0, colon), reason});
}

void TellDamage(const std::vector<exporting::DamageNotice>& damage) {
    for (const exporting::DamageNotice& notice : damage)
        Complain(text::Damaged, {store::DataFileName(notice.file), std::to_string(notice.firstDamagedByte)});
}

// JSON has two shapes, one for the rows of a find and one for an export. The caller uses the
// result without testing it for null, so a new Format needs a case here.
std::unique_ptr<exporting::ExportWriter> WriterFor(Format format, Verb verb, exporting::ByteSink& sink) {
    switch (format) {
    case Format::Csv: return std::make_unique<exporting::CsvWriter>(sink);
    case Format::Json:
        if (verb == Verb::Find) return std::make_unique<exporting::JsonRowsWriter>(sink);
        return std::make_unique<exporting::JsonWriter>(sink);
    case Format::Html: return std::make_unique<exporting::HtmlWriter>(sink);
    case Format::Text: return std::make_unique<TextLinesWriter>(sink);
    }
    return nullptr;
}

// The criteria of a find; `impossible` when a text holds a character the
// code page has not, so that nothing can match.
FindCriteria CriteriaOf(const Request& request, bool& impossible) {
    FindCriteria criteria;
    // An unset criterion means "not asked for", so a text that could not be converted needs this
    // separate flag. Without it the criterion would drop out and the find would match too much.
    impossible = false;
    if (request.pattern) {
        criteria.name = SearchTextOf(*request.pattern);
        impossible = impossible || !criteria.name;
    }
    if (request.label) {
        criteria.label = SearchTextOf(*request.label);
        impossible = impossible || !criteria.label;
    }
    if (request.dateComparison) {
        criteria.comparison = request.dateComparison;
        // ParseArguments has already checked this text, so no fault is looked for here.
        criteria.date = search::TypedDateValue(request.dateText);
    }
    return criteria;
}

int RunOnCatalogue(const Request& request) {
    const std::string directory = StartDirectory();
    HostCatalogue catalogue;
    std::string path;
    std::string reason;
    if (!catalogue.Open(directory, path, reason)) {
        Complain(text::UnableToRead, {path, reason});
        return Failed;
    }
    // The answer never takes the place of what it is read from.
    if (!request.output.empty() && catalogue.Holds(request.output)) {
        Complain(text::OutputIsDataFile, {request.output});
        return Failed;
    }
    std::vector<exporting::DamageNotice> damage;
    exporting::CataloguePlaces places;
    std::string error;
    if (!places.Load(catalogue, damage, error)) {
        // Notices gathered before the failure are told too, ahead of the error that ended the run.
        TellDamage(damage);
        TellUnreadable(directory, error);
        return Failed;
    }

    // Used by export only; FindFiles takes no scope.
    exporting::PlaceScope scope;
    if (request.verb == Verb::Export) {
        std::string missing;
        const std::optional<exporting::PlaceScope> found = places.Find(request.place, missing);
        if (!found) {
            TellDamage(damage);
            Complain(text::NoSuchPlace, {"\"" + missing + "\""});
            return Failed;
        }
        scope = *found;
    }

    // Opened after the place is found, so a mistyped place ends the command before the output is
    // touched.
    hostfile::OutputFile output(request.output);
    if (!output.Open(error)) {
        Complain(text::UnableToWrite, {request.output, error});
        return Failed;
    }
    OutputSink sink(output);
    const std::unique_ptr<exporting::ExportWriter> writer = WriterFor(request.format, request.verb, sink);
    // Only FindFiles raises this. It stays 0 for an impossible search, which then ends as
    // NothingFound.
    std::size_t found = 0;
    bool read = true;
    if (request.verb == Verb::Export) {
        read = exporting::WalkCatalogue(catalogue, places, scope, *writer, damage, error);
    } else {
        bool impossible = false;
        const FindCriteria criteria = CriteriaOf(request, impossible);
        // No record is read, but Finish still runs so that the writer can close an answer without
        // files.
        if (impossible)
            writer->Finish();
        else
            read = FindFiles(catalogue, places, criteria, *writer, damage, error, found);
    }
    TellDamage(damage);
    // Returning before Commit keeps a partly read answer from being committed.
    if (!read) {
        TellUnreadable(directory, error);
        return Failed;
    }
    if (!output.Commit(error)) {
        Complain(text::UnableToWrite, {request.output.empty() ? "standard output" : request.output, error});
        return Failed;
    }
    // Tested after Commit, so an empty answer is still delivered and a failed write takes
    // precedence with status 2. An export without files is Done.
    if (request.verb == Verb::Find && found == 0) return NothingFound;
    return Done;
}

}  // namespace

int Run(int argumentCount, char** arguments) {
    std::vector<std::string_view> words;
    // Starts at 1 to skip the program name. The words are views into the argument array, which
    // lasts as long as the program.
    for (int index = 1; index < argumentCount; ++index) words.emplace_back(arguments[index]);
    const std::optional<Request> request = ParseArguments(words);
    if (!request) return Failed;
    switch (request->verb) {
    case Verb::Help:
        std::fputs(win::LoadString(text::Usage).c_str(), stdout);
        // Standard output may be buffered, so a write error can first show at the flush; the
        // status depends on it.
        return std::fflush(stdout) == 0 ? Done : Failed;
    case Verb::Version:
        std::printf("%s\n", Filled(text::Version, {DW_VERSION}).c_str());
        return std::fflush(stdout) == 0 ? Done : Failed;
    case Verb::Export:
    case Verb::Find: return RunOnCatalogue(*request);
    }
    return Failed;
}

}  // namespace command_line
