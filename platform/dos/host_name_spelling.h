#pragma once
// How a DOS name is spelled on the host. DOS names are bytes of code page
// 437, where 128 and above are letters and signs ("AUN\x90.TXT" is AUNÉ.TXT,
// as floppies hold it); on the host such a byte is its character in UTF-8,
// so that the user's file manager shows the name and the drive finds the
// file again under the DOS name it was made with. Bytes below 128 are the
// same on both sides.

#include <string>
#include <string_view>

namespace dos {

// The host name for a DOS name (or one of its components).
std::string HostSpellingOf(std::string_view dosName);
// The same, appended to `out` (for passes that spell millions of texts).
void AppendHostSpelling(std::string_view dosName, std::string& out);

// The DOS name a host name spells, for a host name in UTF-8 whose every
// character code page 437 has; false for any other (bytes that are not
// UTF-8, characters such as "€" that DOS had not).
bool DosSpellingOf(std::string_view hostName, std::string& dosName);

// A DOS name upper-cased as the code page has it: a..z, and each small
// letter of 128 and above whose capital the code page holds ("caf\x82" is
// "CAF\x90", CAFÉ). A small letter without a capital there (â, ÿ) stays.
std::string UpperCaseInCodePage(std::string_view dosName);

}  // namespace dos
