/*
 * Has a builder write its data files into a scratch folder and compares each named one with the
 * committed file, byte for byte.
 */
#include "tests/support/committed_catalogue.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "tests/support/temp_directory.h"

namespace dw::test {
namespace {

std::vector<char> Bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

void ExpectCommittedCatalogueIsCurrent(const CatalogueWriter& write, std::span<const char* const> names,
                                       const std::filesystem::path& committed, std::string_view builder) {
    TempDirectory scratch;
    // A failed builder ends the check here, before any file is compared.
    ASSERT_TRUE(write(scratch.Path()));
    for (const char* name : names) {
        const std::vector<char> fresh = Bytes(std::filesystem::path(scratch.Path()) / name);
        // An unopenable file reads as empty, so without this two missing files would count as
        // equal.
        EXPECT_FALSE(fresh.empty()) << name;
        EXPECT_EQ(Bytes(committed / name), fresh)
            << name << " differs: rebuild it with " << builder << ' ' << committed.string();
    }
}

}  // namespace dw::test
