// The PATH variable, today's date and the host path behind a DOS path.

#include <cstdlib>
#include <ctime>
#include <set>

#include "platform/dos/dos.h"
#include "platform/dos/dos_call_support.h"
#include "platform/dos/host_location.h"

namespace dos {

std::string GetPathVariable()
{
    const char* hostPath = std::getenv("PATH");
    if (hostPath == nullptr)
        return std::string();
    const std::string text = hostPath;
    std::string result;
    std::set<std::string> seen;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(':', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string entry = text.substr(start, end - start);
        start = end + 1;
        if (entry.empty() || entry[0] != '/')
            continue;
        DosPath dosPath;
        if (!FindDosPathOfHostPath(entry, MaxPathLength, dosPath))
            continue;
        const std::string full = dosPath.Full();
        if (!seen.insert(full).second)
            continue;
        if (!result.empty())
            result.push_back(';');
        result += full;
    }
    return result;
}

CalendarDate GetDate()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    CalendarDate date;
    if (localtime_r(&now, &local) == nullptr)
        return date;
    date.year = static_cast<std::uint16_t>(local.tm_year + 1900);
    date.month = static_cast<std::uint8_t>(local.tm_mon + 1);
    date.day = static_cast<std::uint8_t>(local.tm_mday);
    date.dayOfWeek = static_cast<std::uint8_t>(local.tm_wday);
    return date;
}

std::string HostPathOf(std::string_view path)
{
    DosPath target;
    std::shared_ptr<DriveBackend> drive;
    if (PrepareCall(path, PathKind::Name, target, drive) != error::None)
        return std::string();
    return drive->HostPath(target.path);
}

}  // namespace dos
