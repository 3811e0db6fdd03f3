#pragma once
// The message that stops a long operation: for code -1 877 "There has been a
// general system error. DW must halt current processing. ", for
// code -2 879 "Low on memory! Interrupting the search here. ...", each with
// caption "Error", a beep and the stop icon, owned by the main window. Other
// codes show nothing.

namespace shared {

inline constexpr int GeneralHaltCode = -1;
inline constexpr int LowMemoryHaltCode = -2;

void ReportProcessingHalt(int code);

}  // namespace shared
