#pragma once
// RepositorySearchDlg: the search of repositories by name (SrchByNameDlg,
// template SRCHBYNAMEDLG, mode 0) or by comment (SrchByCommentDlg,
// SRCHBYCOMMENTDLG, mode 1). The user checks the levels to search, types a
// text of at most 20 characters and presses Search (1): every record of the
// checked levels whose name (20 characters) or comment (50) holds the text,
// case ignored for "A" to "Z", is listed as the level word ("Lib", "Box",
// "Bin", "Vol"), a tab and its name. A text that begins with a blank is
// searched without the blanks at its ends.
//
// View (1948) reveals each selected repository in the main window and
// opens its view (repository_reveal.h), then the dialog ends; End (2) ends
// it. Print (615), offered once a search found something, prints the list
// (list kind 0 or 1). Help context 47.
//
//   search::SrchByNameDlg dialog;
//   dialog.Execute();

#include <cstdint>
#include <string>
#include <vector>

#include "search/found_repositories.h"
#include "search/search_dialog.h"

namespace search {

enum class RepositorySearchMode : std::uint8_t { ByName = 0, ByComment = 1, Mailed = 6 };

class RepositorySearchDlg : public SearchDialog {
public:
    RepositorySearchMode Mode() const { return mode_; }

protected:
    // Help context 47 unless another is given.
    RepositorySearchDlg(std::string templateName, RepositorySearchMode mode, std::uint32_t helpContext = 47);

    void SetupWindow() override;
    void Command(win::CommandId id, win::Notification notification) override;

    // View: each selected line's repository revealed and opened; a line
    // whose repository is not found is passed over. False when there was
    // nothing to view (the empty list's nothing-found step, or 876).
    bool ViewSelected();
    // The node a line shows, nullptr for none.
    virtual tree::RepositoryNode* LineNode(int index) { return FoundRepositories::LineNode(Found(), index); }
    void ReleaseLines() override;

private:
    // A matching record's line, gathered until every checked level is read.
    struct FoundLine {
        std::string text;
        const FoundRepositories::Repository* repository;
    };

    void Search();
    // Gathers the level's matches into `lines` while the list has room for
    // them; true when something matched.
    template <class Record>
    bool SearchLevel(store::Level level, const char* word, const std::string& target, std::vector<FoundLine>& lines);
    // Puts the lines into the emptied list in its order.
    void AddLines(std::vector<FoundLine>& lines);

    RepositorySearchMode mode_;
    FoundRepositories found_;
};

class SrchByNameDlg : public RepositorySearchDlg {
public:
    SrchByNameDlg() : RepositorySearchDlg("SRCHBYNAMEDLG", RepositorySearchMode::ByName) {}
};

class SrchByCommentDlg : public RepositorySearchDlg {
public:
    SrchByCommentDlg() : RepositorySearchDlg("SRCHBYCOMMENTDLG", RepositorySearchMode::ByComment) {}
};

}  // namespace search
