#pragma once
// A run of the program on the mail scenarios' catalogue, and the records of
// the data files it leaves, decoded record by record.

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "program_run.h"
#include "store/vol_record.h"

namespace mail_test {

// A program root whose start directory holds the mail catalogue.
class MailRoot : public app::testing::ProgramRoot {
public:
    MailRoot();
    std::string File(const std::string& name) const;
    void Put(const std::string& name, const std::string& bytes) const;
    // The disk record of that name in DWVOL.DAT.
    store::VolRecord Disk(const std::string& name) const;
};

template <class Record>
std::string Bytes(const Record& record) {
    std::array<std::uint8_t, Record::Length> bytes{};
    record.Encode(bytes);
    return std::string(bytes.begin(), bytes.end());
}

template <class Record>
std::vector<Record> Decoded(const std::string& file) {
    std::vector<Record> records;
    for (std::size_t at = 0; at + Record::Length <= file.size(); at += Record::Length) {
        std::array<std::uint8_t, Record::Length> bytes{};
        std::copy_n(file.begin() + std::ptrdiff_t(at), Record::Length, bytes.begin());
        records.push_back(Record::Decode(bytes));
    }
    return records;
}

// Script lines: Games, Arcade, Puzzles and Shooters expanded.
inline const char* ExpandArcade = "dblclick 15 50\ndblclick 50 84\ndblclick 85 118\ndblclick 85 186\n";
// Tetris and Doom 1 selected after ExpandArcade.
inline const char* SelectTetrisAndDoom1 = "lclick 117 152\nlclick 117 220 shift\n";

}  // namespace mail_test
