#include "platform/dos/dos_clock.h"

namespace dos {

DosDateTime PackDosDateTime(int year, int month, int day, int hour, int minute, int second)
{
    if (year < 1980)
        return PackDosDateTime(1980, 1, 1, 0, 0, 0);
    if (year > 2107)
        return PackDosDateTime(2107, 12, 31, 23, 59, 58);
    DosDateTime stamp;
    // date bits 15-9 year - 1980, 8-5 month, 4-0 day
    stamp.date = static_cast<std::uint16_t>(((year - 1980) << 9) | (month << 5) | day);
    // time bits 15-11 hours, 10-5 minutes, 4-0 seconds / 2
    stamp.time = static_cast<std::uint16_t>((hour << 11) | (minute << 5) | (second / 2));
    return stamp;
}

DosDateTime DosDateTimeFromHostTime(std::time_t hostTime)
{
    std::tm local{};
    if (localtime_r(&hostTime, &local) == nullptr)
        return PackDosDateTime(1980, 1, 1, 0, 0, 0);
    // A leap second (60) is shown as the last even second of the minute.
    const int second = local.tm_sec > 59 ? 58 : local.tm_sec;
    return PackDosDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                           second);
}

bool HostTimeFromDosDateTime(DosDateTime stamp, std::time_t& hostTime)
{
    const int year = 1980 + (stamp.date >> 9);
    const int month = (stamp.date >> 5) & 0x0F;
    const int day = stamp.date & 0x1F;
    const int hour = stamp.time >> 11;
    const int minute = (stamp.time >> 5) & 0x3F;
    const int second = (stamp.time & 0x1F) * 2;
    static constexpr int DaysInMonth[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12 || day < 1 || day > DaysInMonth[month - 1] || hour > 23 || minute > 59 ||
        second > 59)
        return false;
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    local.tm_isdst = -1;
    const std::time_t result = std::mktime(&local);
    if (result == static_cast<std::time_t>(-1))
        return false;
    hostTime = result;
    return true;
}

}  // namespace dos
