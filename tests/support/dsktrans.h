#pragma once
// Floppy images in the imaging tools' formats, made from raw images by
// libdsk's own converter, dsktrans, and turned back into raw images by it.

#include <string>

namespace dw::test {

// dsktrans's names of the formats it writes: "imd", "tele" (TeleDisk),
// "copyqm", "dsk" (CPCEMU), "edsk" (extended CPCEMU), "raw".
// Converts `source` (any format dsktrans reads) into `target` of `type`;
// false with dsktrans's output in `errors` when it fails.
bool ConvertImage(const std::string& source, const std::string& target, const std::string& type,
                  std::string* errors = nullptr);

// Whether dsktrans is installed (tests that need it say so when it is not).
bool HaveDsktrans();

}  // namespace dw::test
