#pragma once
// The journal of a catalogue copy (DWCOPY.$$$ in the start directory): the
// list of what puts a new generation in place, written only once every new
// copy is complete under its temporary name. While the journal exists the
// generation counts as copied, and carrying it out again is harmless, so a
// crash in the middle of the renames is finished by the next start. A rename
// that fails is undone, so the previous generation stays whole.
//
// The journal is text: the line "DWCOPY", one line per step ("R NAME" puts
// the temporary copy of NAME in place of NAME, "D NAME" deletes NAME), and
// the line "END". A journal without its last line was cut short before any
// rename and is ignored. Only names of the copy list are accepted.

#include <string>
#include <vector>

#include "platform/dos/dos_types.h"

namespace store {

struct JournalStep {
    enum class Kind { Replace, Delete };
    Kind kind = Kind::Replace;
    std::string name;  // a live or backup name of the copy list

    friend bool operator==(const JournalStep&, const JournalStep&) = default;
};

// Whether a file (of any attributes) is at the DOS path.
bool FileExists(const std::string& path);

// "DWLIB.BAK" -> "DWLIB.BA$", "DW.INI" -> "DW.IN$".
std::string TemporaryNameOf(const std::string& name);

// Writes the journal; any DOS error means nothing may be renamed.
dos::DosError WriteJournal(const std::vector<JournalStep>& steps);

// "DWLIB.BAK" -> "DWLIB.BA~": where a destination steps aside while its new
// copy takes its name, until the whole new generation is in place.
std::string OldNameOf(const std::string& name);

// Carries out the steps in order: each destination is renamed to its old
// name and the temporary copy (of a Replace step) to the destination's; a
// step found done already is passed over. Only when every step is done are
// the old copies and the journal deleted. Returns the first DOS error, with
// the journal still there.
dos::DosError CarryOutJournal(const std::vector<JournalStep>& steps);

// Undoes a journal that could not be carried out, last step first: a new
// copy in place goes back to its temporary name and the old copy comes back,
// so the previous generation is whole again; then the journal is deleted.
// Returns the first DOS error, with the journal still there.
dos::DosError UndoJournal(const std::vector<JournalStep>& steps);

// Deletes the temporary and old copy of every name of the copy list, where
// one is.
void RemoveTemporaryCopies();

// Finishes a copy whose journal is complete (or undoes it when it cannot be
// finished), or removes the temporary copies of one that never got that far. Run at start-up before DW.INI and
// the data files are read, and before every copy; harmless when nothing is
// pending.
void RecoverInterruptedCopy();

}  // namespace store
