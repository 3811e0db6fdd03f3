#pragma once
// How a print run can fail. The values stand for the spooler's error codes of
// the era; PrintErrorText gives the words the "Print Error" box shows.

#include <string>

namespace printing {

enum class PrintError {
    None,
    General,        // the driver or the device failed
    Canceled,       // the user pressed Cancel in the abort dialog
    SpoolerAbort,   // the job was cancelled outside the program (the desktop's print queue)
    OutOfDisk,      // the spool or output file could not be written for lack of space
    OutOfMemory,
    NoPageInRange,  // the pages chosen are all past the printout's end
};

// "Error encountered during print.", "Printing canceled.", ... from the string
// table; "" for None.
std::string PrintErrorText(PrintError error);

}  // namespace printing
