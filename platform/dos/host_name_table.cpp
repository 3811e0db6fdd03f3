#include "platform/dos/host_name_table.h"

#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "platform/dos/device_names.h"
#include "platform/dos/host_name_spelling.h"
#include "platform/dos/short_name.h"

namespace dos {

namespace {

// A run of bytes of one multi-byte character counts as one "_".
std::string AliasCharacters(std::string_view text, std::size_t limit)
{
    std::string out;
    for (char c : text) {
        if (out.size() == limit)
            break;
        const auto byte = static_cast<unsigned char>(c);
        if (c == ' ' || c == '.' || (byte >= 0x80 && byte < 0xC0))
            continue;
        if (byte >= 0x80 || !IsShortNameCharacter(c))
            out.push_back('_');
        else
            out.push_back(ToUpperAscii(c));
    }
    return out;
}

// An alias number beyond this is not handed out; the entry stays hidden.
constexpr int MaxAliasNumber = 999999;

}  // namespace

void AliasParts(std::string_view hostName, std::string& stem, std::string& extension)
{
    while (!hostName.empty() && hostName.front() == '.')
        hostName.remove_prefix(1);
    const std::size_t dot = hostName.rfind('.');
    const std::string_view name = dot == std::string_view::npos ? hostName : hostName.substr(0, dot);
    const std::string_view ext = dot == std::string_view::npos ? std::string_view() : hostName.substr(dot + 1);
    stem = AliasCharacters(name, 6);
    if (stem.empty())
        stem = "_";
    extension = AliasCharacters(ext, ShortExtensionLength);
}

HostNameTable::HostNameTable(std::vector<std::string> hostNames, const HostNameTable* earlier)
{
    std::sort(hostNames.begin(), hostNames.end());
    std::unordered_map<std::string_view, std::string_view> given;
    std::unordered_set<std::string_view> kept;
    if (earlier != nullptr) {
        given.reserve(earlier->entries_.size() + earlier->gone_.size());
        kept.reserve(earlier->entries_.size());
        for (const auto* entries : {&earlier->entries_, &earlier->gone_}) {
            for (const Entry& entry : *entries)
                given.emplace(entry.hostName, entry.dosName);
        }
    }
    std::set<std::string> taken;
    std::vector<std::string> fresh;
    for (std::string& hostName : hostNames) {
        const auto remembered = given.find(hostName);
        if (remembered != given.end() && taken.emplace(remembered->second).second) {
            kept.insert(remembered->first);
            entries_.push_back({std::move(hostName), std::string(remembered->second)});
        } else {
            fresh.push_back(std::move(hostName));
        }
    }

    // The names of gone files, the longest gone first.
    std::map<std::string_view, std::size_t> held;
    if (earlier != nullptr) {
        for (const auto* entries : {&earlier->gone_, &earlier->entries_}) {
            for (const Entry& entry : *entries) {
                if (!kept.contains(entry.hostName) && !held.contains(entry.dosName)) {
                    held.emplace(entry.dosName, gone_.size());
                    gone_.push_back(entry);
                }
            }
        }
    }

    std::vector<std::string> needAlias;
    for (std::string& hostName : fresh) {
        std::string spelled;
        // A device name as a file would be the device on DOS: it gets an alias.
        if (DosSpellingOf(hostName, spelled) && IsValidShortName(spelled) && !IsDeviceName(spelled)) {
            std::string dosName = UpperCaseInCodePage(spelled);
            if (taken.insert(dosName).second) {
                if (const auto freed = held.find(dosName); freed != held.end()) {
                    gone_[freed->second].dosName.clear();
                    held.erase(freed);
                }
                entries_.push_back({std::move(hostName), std::move(dosName)});
                continue;
            }
        }
        needAlias.push_back(std::move(hostName));
    }

    std::map<std::pair<std::string, std::string>, int> lastNumber;
    for (std::string& hostName : needAlias) {
        std::string stem;
        std::string extension;
        AliasParts(hostName, stem, extension);
        int& number = lastNumber[{stem, extension}];
        while (number < MaxAliasNumber) {
            ++number;
            const std::string suffix = "~" + std::to_string(number);
            std::string alias = stem.substr(0, ShortNameLength - std::min(suffix.size(), ShortNameLength - 1)) + suffix;
            if (!extension.empty())
                alias += "." + extension;
            if (!held.contains(alias) && taken.insert(alias).second) {
                entries_.push_back({std::move(hostName), std::move(alias)});
                break;
            }
        }
    }

    std::erase_if(gone_, [](const Entry& entry) { return entry.dosName.empty(); });
    if (gone_.size() > MaxGoneNames)
        gone_.erase(gone_.begin(), gone_.end() - MaxGoneNames);
    std::sort(entries_.begin(), entries_.end(),
              [](const Entry& a, const Entry& b) { return a.dosName < b.dosName; });
}

const HostNameTable::Entry* HostNameTable::FindByDosName(std::string_view given) const
{
    // The caller upper-cased the ASCII letters only.
    const std::string dosName = UpperCaseInCodePage(given);
    auto it = std::lower_bound(entries_.begin(), entries_.end(), dosName,
                               [](const Entry& entry, std::string_view name) { return entry.dosName < name; });
    if (it == entries_.end() || it->dosName != dosName)
        return nullptr;
    return &*it;
}

const HostNameTable::Entry* HostNameTable::FindByHostName(std::string_view hostName) const
{
    for (const Entry& entry : entries_) {
        if (entry.hostName == hostName)
            return &entry;
    }
    return nullptr;
}

}  // namespace dos
