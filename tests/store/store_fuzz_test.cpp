// A short deterministic run of the store's fuzz entry point: random bytes,
// and valid files of every kind with bytes changed, cut or repeated.

#include <gtest/gtest.h>

#include <random>

#include "record_bytes.h"
#include "store/records.h"
#include "store_fixture.h"
#include "store_fuzz_entry.h"

namespace store_test {
namespace {

class StoreFuzzTest : public StoreTest {};

// A file holding one valid record of every kind, so that every reader finds
// something of its own before the bytes of the others end its pass.
std::vector<std::uint8_t> EveryKind() {
    std::vector<std::uint8_t> bytes;
    Append(bytes, Library(0, 0, "Lib"));
    Append(bytes, Box(1, 0, 0, "Box"));
    Append(bytes, store::BinRecord{});
    store::VolRecord disk;
    disk.ticklerPosition = 64;
    disk.correspondentPosition = 297;
    Append(bytes, disk);
    Append(bytes, store::FileRecord{});
    Append(bytes, store::CorRecord{});
    store::TicklerRecord tickler;
    tickler.diskPosition = 129;
    Append(bytes, tickler);
    Append(bytes, store::DiskLabelRecord{});
    return bytes;
}

TEST_F(StoreFuzzTest, SurvivesRandomAndMangledFiles) {
    std::mt19937 random(20240601);
    std::vector<std::vector<std::uint8_t>> seeds = {{}, EveryKind()};
    for (const store::LibRecord& library : {Library(0, 0, "A"), Library(1, 1, "B", store::RecordStatus::Deleted)}) {
        std::vector<std::uint8_t> libraries;
        Append(libraries, library);
        Append(libraries, library);
        seeds.push_back(libraries);
    }
    for (int run = 0; run < 150; ++run) {
        std::vector<std::uint8_t> bytes = seeds[std::size_t(run) % seeds.size()];
        if (run % 5 == 0) {
            bytes.resize(random() % 700);
            for (std::uint8_t& byte : bytes) byte = std::uint8_t(random());
        }
        int changes = 1 + int(random() % 8);
        for (int change = 0; change < changes && !bytes.empty(); ++change) {
            switch (random() % 3) {
                case 0: bytes[random() % bytes.size()] = std::uint8_t(random()); break;
                case 1: bytes.resize(random() % bytes.size()); break;
                default: {
                    std::size_t from = random() % bytes.size();
                    bytes.insert(bytes.end(), bytes.begin() + std::ptrdiff_t(from), bytes.end());
                }
            }
        }
        ReadStoreFilesFrom(*start_, bytes.data(), bytes.size());
    }
    SUCCEED();
}

}  // namespace
}  // namespace store_test
