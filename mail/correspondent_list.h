#pragma once
// The CorrespondentList: every active correspondent of DWCOR.DAT, once a
// dialog has needed them, in the order of their last names compared without
// regard to case (namesakes are all kept, a new one after the others).
//
// The list owns its objects; the dialogs, the mailer and the mail-label
// queue refer to them and never copy them, so a change made through any of
// them is the one object's change. It is filled lazily (Fill), emptied when
// memory runs low after a mailing and at shutdown.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "store/cor_record.h"

namespace mail {

// The in-memory object of one CorRecord.
using Correspondent = store::CorRecord;

class CorrespondentList {
public:
    bool IsLoaded() const { return loaded_; }
    std::size_t Count() const { return correspondents_.size(); }
    Correspondent& At(std::size_t index) const { return *correspondents_[index]; }
    bool Contains(const Correspondent* correspondent) const;

    // Fills the list from DWCOR.DAT when it is not loaded: the low-memory
    // question first (unless the caller has just asked it: `askAboutMemory`
    // false), a No reads nothing; the file is opened when closed and closed
    // again; every record not deleted is inserted. A damaged record ends the
    // reading (5004 tells the user; the records before it are listed).
    // Returns whether the list is loaded afterwards.
    bool Fill(bool askAboutMemory = true);
    // Puts a correspondent after every one whose last name compares equal or
    // lower; returns it.
    Correspondent& Insert(std::unique_ptr<Correspondent> correspondent);
    // Takes this very object out of the list (not a namesake); nullptr when
    // it is not in the list.
    std::unique_ptr<Correspondent> Remove(const Correspondent* correspondent);
    // Frees every correspondent, from the last to the first; not loaded.
    void Empty();

private:
    std::vector<std::unique_ptr<Correspondent>> correspondents_;
    bool loaded_ = false;
};

// The process-wide list, empty until filled.
CorrespondentList& TheCorrespondentList();
// The start-up step: the list empty and not loaded, freed at shutdown.
void CreateCorrespondentList();

// "Last, First Middle": the last name, a comma and a blank, the first name,
// a blank and the middle name (the line ends with the blank when there is no
// middle name).
std::string DisplayLine(const Correspondent& correspondent);

}  // namespace mail
