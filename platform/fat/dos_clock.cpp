#include "platform/fat/dos_clock.h"

namespace fat {

dos::DosDateTime PackDosDateTime(const std::tm& local)
{
    int year = local.tm_year + 1900;
    if (year < 1980)
        return {std::uint16_t((0 << 9) | (1 << 5) | 1), 0};
    if (year > 2107)
        return {std::uint16_t((127 << 9) | (12 << 5) | 31), std::uint16_t((23 << 11) | (59 << 5) | 29)};
    dos::DosDateTime stamp;
    stamp.date = std::uint16_t(((year - 1980) << 9) | ((local.tm_mon + 1) << 5) | local.tm_mday);
    int seconds = local.tm_sec > 59 ? 59 : local.tm_sec;  // a leap second
    stamp.time = std::uint16_t((local.tm_hour << 11) | (local.tm_min << 5) | (seconds / 2));
    return stamp;
}

dos::DosDateTime CurrentDosDateTime()
{
    std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr)
        return PackDosDateTime(std::tm{});
    return PackDosDateTime(local);
}

}  // namespace fat
