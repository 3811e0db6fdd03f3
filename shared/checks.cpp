#include "shared/checks.h"

#include <algorithm>

#include "platform/win/message_box.h"
#include "platform/win/resources.h"
#include "shared/main_window.h"
#include "shared/messages.h"
#include "shared/today.h"
#include "store/typed_date.h"

namespace shared {
namespace {

namespace text {
constexpr win::StringId YearTooEarly = 28;
constexpr win::StringId YearTooEarlyEnd = 29;
constexpr win::StringId CaptionInvalidDate = 93;
using shared::message::CaptionError;

constexpr win::StringId NameTooLong = 900;
constexpr win::StringId BaseTooLong = 901;
constexpr win::StringId ExtensionTooLong = 902;
constexpr win::StringId PeriodMissing = 903;
constexpr win::StringId InvalidCharacter = 904;
constexpr win::StringId SeveralPeriods = 906;
constexpr win::StringId CaptionInvalidFileName = 907;
}  // namespace text

constexpr std::size_t MaxNameLength = 12;
constexpr std::size_t MaxBaseLength = 8;
constexpr std::size_t MaxExtensionWithPeriod = 4;

bool AllowedInFileName(char c) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9')) return true;
    return std::string_view("@!#$%&'()-.^_`{}~").find(c) != std::string_view::npos;
}

bool RefuseFileName(const win::Window* owner, win::StringId message, std::string_view appended = {}) {
    win::MessageBeep();
    std::string shown = win::LoadString(message);
    shown += appended;
    win::MessageBox(owner, shown, win::LoadString(text::CaptionInvalidFileName), win::BoxButtons::Ok,
                    win::BoxIcon::Stop);
    return false;
}

DateCheck RefuseDate(const std::string& message, win::StringId caption) {
    const win::ButtonChoice choice = win::MessageBox(TheMainWindow(), message, win::LoadString(caption),
                                                     win::BoxButtons::RetryCancel, win::BoxIcon::Exclamation);
    return choice == win::ButtonChoice::Retry ? DateCheck::Retry : DateCheck::Cancel;
}

}  // namespace

bool CheckFileName(std::string_view name, const win::Window* owner) {
    const std::size_t firstPeriod = name.find('.');
    if (name.size() > MaxNameLength) return RefuseFileName(owner, text::NameTooLong);
    if (name.size() > MaxBaseLength && firstPeriod == std::string_view::npos)
        return RefuseFileName(owner, text::PeriodMissing);
    if (firstPeriod != std::string_view::npos && firstPeriod > MaxBaseLength)
        return RefuseFileName(owner, text::BaseTooLong);
    if (firstPeriod != std::string_view::npos && name.size() - firstPeriod > MaxExtensionWithPeriod)
        return RefuseFileName(owner, text::ExtensionTooLong);
    const auto offending = std::find_if_not(name.begin(), name.end(), AllowedInFileName);
    if (offending != name.end())
        return RefuseFileName(owner, text::InvalidCharacter, std::string("'") + *offending + "'");
    if (std::count(name.begin(), name.end(), '.') > 1) return RefuseFileName(owner, text::SeveralPeriods);
    return true;
}

DateCheck CheckDateText(std::string_view text, bool refusePastYears) {
    if (const store::DateFault fault = store::TypedDateFault(text); fault != store::DateFault::None)
        return RefuseDate(win::LoadString(win::StringId(fault)), text::CaptionInvalidDate);
    if (refusePastYears && store::TypedDate(text)->year < Today().year)
        return RefuseDate(win::LoadString(text::YearTooEarly) + "\n" + win::LoadString(text::YearTooEarlyEnd),
                          text::CaptionError);
    return DateCheck::Valid;
}

std::string TrimChar(TrimMode mode, char character, std::string_view source) {
    std::size_t first = 0;
    std::size_t end = source.size();
    if (mode == TrimMode::Leading || mode == TrimMode::Both)
        while (first < end && source[first] == character) ++first;
    if (mode == TrimMode::Trailing || mode == TrimMode::Both)
        while (end > first && source[end - 1] == character) --end;
    return std::string(source.substr(first, end - first));
}

}  // namespace shared
