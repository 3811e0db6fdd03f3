#pragma once
// The shared checks of typed text: a DOS file name in 8.3 form, a date typed
// as MM/DD/YYYY, and the trimming of a character off a text's ends.

#include <string>
#include <string_view>

namespace win {
class Window;
}

namespace shared {

// True when `name` is a valid 8.3 file name. Otherwise shows, with caption
// 907 "Invalid File Name", a beep and the stop icon, owned by `owner`, the
// first failure: more than 12 characters (900); more than 8 without a period
// (903); more than 8 before the first period (901); an extension, its period
// included, longer than 4 (902); a character outside letters, digits and
// @ ! # $ % & ' ( ) - . ^ _ ` { } ~ (904 followed by the character between
// apostrophes); more than one period (906). Returns false then.
bool CheckFileName(std::string_view name, const win::Window* owner);

enum class DateCheck { Valid, Retry, Cancel };

// Checks a date typed as MM/DD/YYYY (characters 1-2 the month, 4-5 the day,
// 7-10 the year; the separators are not looked at). The first failure is
// shown with caption 93 "Invalid Date", the exclamation icon and Retry/Cancel,
// owned by the main window, without a beep: fewer than 10 characters or a
// part not a number (23); a month outside 1-12 (24); a day outside 1-31 (25),
// 1-29 for February in every year (26), 1-30 for April, June, September and
// November (27); with `refusePastYears`, a year before the one of the date
// taken at start-up (28, a line break and 29, with caption 9 "Error").
// Returns Valid, or the button pressed.
DateCheck CheckDateText(std::string_view text, bool refusePastYears);

enum class TrimMode : char { Leading = 'L', Trailing = 'T', Both = 'B' };

// The source without the character at its start (L), its end (T) or both
// ends (B); the characters in between remain.
std::string TrimChar(TrimMode mode, char character, std::string_view source);

}  // namespace shared
