// A short deterministic run of the fuzzing entry: fixture images made with
// mkfs.fat and mtools, damaged in a few thousand seeded ways (flipped bytes
// in the boot sector, FAT and directories, overwritten runs, cut images),
// each mounted, walked, read and written under the address and
// undefined-behaviour sanitizers.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>

#include "tests/fuzz/fat_fuzz_entry.h"
#include "tests/support/floppy_formats.h"
#include "tests/support/mtools_image.h"
#include "tests/support/temp_directory.h"

// A small quarantine keeps freed images from piling up as fresh pages.
extern "C" const char* __asan_default_options()
{
    return "quarantine_size_mb=16";
}

namespace dw::test {
namespace {


std::vector<std::uint8_t> MakeFixture(const std::string& format, const std::string& label)
{
    TempDirectory temp;
    std::string image = temp.File("seed.img");
    EXPECT_TRUE(MakeFloppyImage(image, FloppyFormatNamed(format), label));
    MtoolsImage tools(image);
    EXPECT_TRUE(tools.WriteFile("\\README.TXT", std::string(1500, 'r')));
    EXPECT_TRUE(tools.MakeDirectory("\\SUB"));
    EXPECT_TRUE(tools.MakeDirectory("\\SUB\\DEEP"));
    for (int i = 0; i < 20; ++i)
        EXPECT_TRUE(tools.WriteFile("\\SUB\\F" + std::to_string(i) + ".DAT", std::string(300 * i, char('a' + i))));
    EXPECT_TRUE(tools.WriteFile("\\SUB\\DEEP\\LAST.BIN", std::string(4000, 'z')));
    EXPECT_TRUE(tools.SetAttributes("\\README.TXT", "+h +r"));
    std::ifstream in(image, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The bytes where damage matters: boot sector, FAT, root and the first directory clusters.
std::size_t MetadataBytes(const std::vector<std::uint8_t>& image)
{
    return std::min<std::size_t>(image.size(), 60 * 512);
}

// Damages a copy of `seed` in `image` (reused from run to run: big fresh
// buffers are what costs under the address sanitizer).
void Mutate(const std::vector<std::uint8_t>& seed, std::mt19937& random, std::vector<std::uint8_t>& image)
{
    image.assign(seed.begin(), seed.end());
    std::size_t hot = MetadataBytes(image);
    switch (random() % 6) {
    case 0:
    case 1: {
        int flips = 1 + int(random() % 8);
        for (int i = 0; i < flips; ++i)
            image[random() % hot] ^= std::uint8_t(1u << (random() % 8));
        break;
    }
    case 2: {
        std::size_t at = random() % hot;
        std::size_t length = std::min<std::size_t>(1 + random() % 64, image.size() - at);
        std::uint8_t value = std::uint8_t(random());
        std::fill(image.begin() + std::ptrdiff_t(at), image.begin() + std::ptrdiff_t(at + length), value);
        break;
    }
    case 3: {
        // A boot parameter set to an extreme value.
        static const std::size_t fields[] = {11, 12, 13, 14, 16, 17, 18, 19, 20, 21, 22, 23, 32, 33, 34, 35};
        static const std::uint8_t values[] = {0x00, 0x01, 0x02, 0x7F, 0x80, 0xFF};
        image[fields[random() % std::size(fields)]] = values[random() % std::size(values)];
        break;
    }
    case 4:
        image.resize(random() % image.size());
        break;
    default: {
        for (int i = 0; i < 32; ++i)
            image[random() % image.size()] = std::uint8_t(random());
        break;
    }
    }
}

TEST(FatFuzzSmoke, SeededMutationsOfFixtures)
{
    // Small disks get most of the runs: a run copies the whole image twice.
    struct Seed {
        std::vector<std::uint8_t> image;
        int mutations;
    };
    std::vector<Seed> seeds = {{MakeFixture("160K", ""), 1000}, {MakeFixture("360K", "FUZZ"), 800},
                               {MakeFixture("720K", "FUZZ"), 400}, {MakeFixture("1.44M", "FUZZLABEL01"), 200}};
    for (const Seed& seed : seeds)
        ASSERT_EQ(dw::fuzz::FuzzFatImage(seed.image.data(), seed.image.size()), 0);
    std::mt19937 random(20240601);
    auto image = std::make_shared<std::vector<std::uint8_t>>();
    for (const Seed& seed : seeds) {
        for (int i = 0; i < seed.mutations; ++i) {
            Mutate(seed.image, random, *image);
            ASSERT_EQ(dw::fuzz::FuzzFatMedium(image), 0);
        }
    }
    // Inputs no image tool would make.
    for (std::size_t size : {0u, 1u, 511u, 512u, 513u, 4096u}) {
        std::vector<std::uint8_t> noise(size);
        for (std::uint8_t& byte : noise)
            byte = std::uint8_t(random());
        ASSERT_EQ(dw::fuzz::FuzzFatImage(noise.data(), noise.size()), 0);
    }
}

}  // namespace
}  // namespace dw::test
