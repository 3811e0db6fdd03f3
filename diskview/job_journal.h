#pragma once
// The journal of a file job (DWJOB.$$$ in the start directory, written whole
// as DWJOB.$$N first and then put in its place): written
// before a move, copy, erase or hard-disk job touches a floppy, deleted when
// the job ends. A journal found at the next start or the next job means the
// program was ended in the middle: the user hears which disks the job may
// have changed (so that an Update brings their records in line with the
// floppies) and, for a single-drive move, where the moved files wait, with
// the offer to put them on the destination disk or back on the source.
//
// The journal is text, one line each: "DWJOB", "K MOVE" or "K COPY" for a
// single-drive job (a move once its files are all in the work directory,
// before any source is deleted: "K MOVE<TAB>STAGED"), "D name<TAB>label" for each disk, for a single-drive
// move "S drive<TAB>name<TAB>label" (the source) and "T path<TAB>md<TAB>
// name<TAB>label" (the destination directory, 1 when the files keep their
// directories there), for a View "V copy<TAB>path<TAB>name<TAB>label" (the
// private copy handed to a program, the floppy's file and its disk), and
// "END". A journal cut short, or with a line that is
// not one of these, was not written by a job that touched anything and is
// dropped.

#include <optional>
#include <string>
#include <vector>

#include "platform/win/window.h"

namespace disk {
class DiskNode;
}

namespace diskview {

struct JournalDisk {
    std::string name;
    std::string label;
};

// The name and recorded label of a catalogued disk.
JournalDisk JournalDiskOf(const disk::DiskNode& disk);

struct JobJournal {
    std::vector<JournalDisk> disks;
    // A single-drive job: its kind, and for a move where its files go.
    bool singleDrive = false;
    bool move = false;
    // Every file of the move is whole in the work directory; its sources may be gone.
    bool staged = false;
    char sourceDrive = 0;
    JournalDisk source;
    std::string destinationPath;  // "A:\OLD"
    bool keepDirectories = false;
    JournalDisk destination;
    // A file of a floppy handed to a program on a private copy.
    std::string viewCopy;  // host path of the copy
    std::string viewedFile;  // "A:\LETTERS\AUNT.TXT"
    JournalDisk viewedDisk;
};

// Writes the journal; false when it could not be written.
bool WriteJobJournal(const JobJournal& journal);
// The journal as written, or nothing (none, cut short or not one of ours).
std::optional<JobJournal> ReadJobJournal();
void RemoveJobJournal();

// A job's journal for as long as the job runs: written at the start,
// removed at the end (a crash leaves it for the next start). A job started
// while another of this run waits (a View waits for its program and takes
// input meanwhile), or while a single-drive move's files wait from an
// ended run, keeps their lines in its journal and puts their journal back
// when it ends.
class JournalScope {
public:
    explicit JournalScope(const JobJournal& journal);
    ~JournalScope();
    JournalScope(const JournalScope&) = delete;
    JournalScope& operator=(const JournalScope&) = delete;

    // Writes the job's journal anew (a single-drive move once staged).
    void Rewrite(const JobJournal& journal);

private:
    JournalScope* outer_ = nullptr;
    std::optional<JobJournal> before_;
    JobJournal written_;
};

// Looks for the journal of a job that did not end and settles it with the
// user (boxes owned by `owner`): the files of a staged single-drive move are
// put on the destination or back on the source (a file already there with
// the same bytes counts as put there), or left in the work directory (the
// journal then stays, and the question comes again); those of a copy or of
// a move not yet staged are dropped (the source still holds them); the
// disks the job may have changed are named; the private copy of a View that
// differs from the floppy's file is offered for write-back (and otherwise
// kept where it is). Harmless when there is no journal, and while a job of
// this run keeps one: that journal is the job's own.
void RecoverUnfinishedJob(const win::Window& owner);

}  // namespace diskview
