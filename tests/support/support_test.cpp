// The fixture builders themselves: tools run by argument vector, the
// parsers of mtools output, SZDD compression.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "tests/support/floppy_formats.h"
#include "tests/support/mtools_image.h"
#include "tests/support/mtools_listing.h"
#include "tests/support/temp_directory.h"
#include "tests/support/tool_runner.h"

namespace dw::test {
namespace {

TEST(ToolRunner, RunsByArgumentVectorAndCapturesOutput)
{
    EXPECT_FALSE(FindTool("mkfs.fat").empty());
    EXPECT_TRUE(FindTool("no-such-tool-here").empty());
    // An argument with shell characters reaches the program as it is.
    ToolResult echo = RunTool({"printf", "%s|", "a b", "$(x); `y`"});
    EXPECT_TRUE(echo.Succeeded());
    EXPECT_EQ(echo.output, "a b|$(x); `y`|");
    ToolResult failing = RunTool({"ls", "/no/such/path"});
    EXPECT_NE(failing.exitCode, 0);
    EXPECT_FALSE(failing.errors.empty());
    ToolResult missing = RunTool({"no-such-tool-here"});
    EXPECT_EQ(missing.exitCode, -1);
    ToolResult environment = RunTool({"printenv", "DW_SUPPORT_TEST"}, {{"DW_SUPPORT_TEST", "value"}});
    EXPECT_EQ(environment.output, "value\n");
}

TEST(MtoolsListing, ParsesMdirOutput)
{
    const std::string text =
        " Volume in drive : is MYDISKLABEL\n"
        " Volume Serial Number is 5052-C433\n"
        "Directory for ::/SUB\n"
        "\n"
        ".            <DIR>     2026-12-22  10:46 \n"
        "HELLO    TXT         6 2021-03-04   5:06 \n"
        "NOEXT            12345 1999-12-31  23:59 \n"
        "        3 files             12 351 bytes\n"
        "                          1 456 128 bytes free\n";
    MtoolsListing listing = ParseMdirListing(text);
    ASSERT_EQ(listing.entries.size(), 3u);
    EXPECT_EQ(listing.entries[0].name, ".");
    EXPECT_TRUE(listing.entries[0].isDirectory);
    EXPECT_EQ(listing.entries[1].name, "HELLO.TXT");
    EXPECT_EQ(listing.entries[1].size, 6u);
    EXPECT_EQ(listing.entries[1].hour, 5);
    EXPECT_EQ(listing.entries[1].minute, 6);
    EXPECT_EQ(listing.entries[2].name, "NOEXT");
    EXPECT_EQ(listing.entries[2].size, 12345u);
    EXPECT_EQ(listing.entries[2].year, 1999);
    EXPECT_EQ(listing.freeBytes, 1456128u);
}

TEST(MtoolsListing, ParsesMattribOutput)
{
    std::map<std::string, std::uint8_t> bits =
        ParseMattribListing("  A   HR     ::/HELLO.TXT\n  A  S       ::/PM.TXT\n             ::/SUB\n");
    EXPECT_EQ(bits["::/HELLO.TXT"], 0x23);
    EXPECT_EQ(bits["::/PM.TXT"], 0x24);
    EXPECT_EQ(bits["::/SUB"], 0x00);
}

TEST(MtoolsImage, FillsAndReadsAnImage)
{
    TempDirectory temp;
    std::string image = temp.File("disk.img");
    ASSERT_TRUE(MakeFloppyImage(image, FloppyFormatNamed("720K"), "SUPPORT"));
    MtoolsImage tools(image);
    EXPECT_EQ(tools.Label().value_or("?"), "SUPPORT");
    ASSERT_TRUE(tools.MakeDirectory("\\DIR"));
    ASSERT_TRUE(tools.WriteFile("\\DIR\\A.TXT", std::string("binary\0data\r\n", 13)));
    EXPECT_EQ(tools.ReadFile("\\DIR\\A.TXT").value_or(""), std::string("binary\0data\r\n", 13));
    std::optional<std::map<std::string, std::string>> all = tools.ReadAllFiles();
    ASSERT_TRUE(all);
    EXPECT_EQ(all->size(), 1u);
    EXPECT_TRUE(all->count("\\DIR\\A.TXT"));
    ASSERT_TRUE(tools.SetAttributes("\\DIR\\A.TXT", "+r"));
    EXPECT_EQ(tools.Attributes("\\DIR\\A.TXT").value_or(0xFF), 0x21);
    std::optional<MtoolsGeometry> geometry = tools.Geometry();
    ASSERT_TRUE(geometry);
    EXPECT_EQ(geometry->totalSectors, 1440u);
    EXPECT_EQ(geometry->sectorsPerCluster, 2u);
    EXPECT_EQ(geometry->media, 0xF9u);
    EXPECT_TRUE(CheckImage(image).clean);
    EXPECT_FALSE(tools.ReadFile("\\MISSING"));
}

TEST(Szdd, CompressesWithMscompress)
{
    TempDirectory temp;
    std::string source = temp.File("plain.txt");
    {
        std::ofstream out(source);
        out << std::string(5000, 'a');
    }
    std::string target = temp.File("PLAIN.TX_");
    ASSERT_TRUE(CompressSzdd(source, target));
    std::ifstream in(target, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes.substr(0, 4), "SZDD");
    EXPECT_LT(bytes.size(), 5000u);
}

}  // namespace
}  // namespace dw::test
