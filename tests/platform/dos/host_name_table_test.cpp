#include "platform/dos/host_name_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>

namespace dos {
namespace {

std::map<std::string, std::string> ByHost(const HostNameTable& table)
{
    std::map<std::string, std::string> byHost;
    for (const auto& entry : table.Entries())
        byHost[entry.hostName] = entry.dosName;
    return byHost;
}

std::map<std::string, std::string> DosNames(std::vector<std::string> hostNames)
{
    return ByHost(HostNameTable(std::move(hostNames)));
}

TEST(HostNameTable, ValidNamesAreShownUpperCase)
{
    auto names = DosNames({"readme.txt", "Makefile", "DW.INI"});
    EXPECT_EQ(names["readme.txt"], "README.TXT");
    EXPECT_EQ(names["Makefile"], "MAKEFILE");
    EXPECT_EQ(names["DW.INI"], "DW.INI");
}

TEST(HostNameTable, LongNamesGetNumberedAliases)
{
    auto names = DosNames({"My Documents", "My Downloads", ".bashrc", "archive.tar.gz", "Long file name.html",
                           "caf\xe2\x82\xac.txt", "a+b.c", "README.TXT", "readme.txt"});
    EXPECT_EQ(names["My Documents"], "MYDOCU~1");
    EXPECT_EQ(names["My Downloads"], "MYDOWN~1");
    EXPECT_EQ(names[".bashrc"], "BASHRC~1");
    EXPECT_EQ(names["archive.tar.gz"], "ARCHIV~1.GZ");
    EXPECT_EQ(names["Long file name.html"], "LONGFI~1.HTM");
    EXPECT_EQ(names["caf\xe2\x82\xac.txt"], "CAF_~1.TXT");  // the euro sign is no DOS letter
    EXPECT_EQ(names["a+b.c"], "A_B~1.C");
    // Two host names that upper-case alike: the first in byte order keeps the name.
    EXPECT_EQ(names["README.TXT"], "README.TXT");
    EXPECT_EQ(names["readme.txt"], "README~1.TXT");
}

TEST(HostNameTable, UtfEightNamesOfDosLettersAreShownAsTheDosNamesTheySpell)
{
    const struct {
        const char* hostName;
        const char* dosName;
    } cases[] = {
        {"aun\xc3\x89.txt", "AUN\x90.TXT"},                // É
        {"caf\xc3\xa9", "CAF\x90"},                       // é upper-cases to É, as DOS takes it
        {"\xc3\xa5ngstr\xc3\xb6m", "\x8fNGSTR\x99M"},           // å and ö to Å and Ö
        {"ch\xc3\xa2teau", "CH\x83TEAU"},                   // â has no capital in the code page
        {"\xc3\x9c" "ber.\xc3\x9f", "\x9a" "BER.\xe1"},         // Ü and ß
        {"abcdefg\xc3\xa4.txt", "ABCDEFG\x8e.TXT"},        // eight characters in nine bytes
        {"\xe2\x96\x91\xe2\x95\x94.\xce\xb1", "\xb0\xc9.\xe0"},  // three-byte characters
        {"abcdefgh\xc3\xa4.txt", "ABCDEF~1.TXT"},           // nine characters
        {"r\xc3\xa9sum\xc3\xa9 long.txt", "R_SUM_~1.TXT"},    // not 8.3 at all
        {"x\xc3.txt", "X_~1.TXT"},                         // not UTF-8
        {"AUN\x90.TXT", "AUN~1.TXT"},                      // the raw DOS byte is not UTF-8 either
        {"A\xc1\x81.TXT", "A_~1.TXT"},                     // an overlong "A"
    };
    std::vector<std::string> hostNames;
    for (const auto& c : cases)
        hostNames.push_back(c.hostName);
    auto names = DosNames(hostNames);
    for (const auto& c : cases)
        EXPECT_EQ(names[c.hostName], c.dosName) << c.hostName;

    // Upper and lower case ASCII still meet in one DOS name, the first in byte order keeping it.
    names = DosNames({"AUN\xc3\x89.TXT", "aun\xc3\x89.txt"});
    EXPECT_EQ(names["AUN\xc3\x89.TXT"], "AUN\x90.TXT");
    EXPECT_EQ(names["aun\xc3\x89.txt"], "AUN_~1.TXT");
    // So do small and capital letters of the upper half: DOS would take the two for one name.
    names = DosNames({"CAF\xc3\x89.TXT", "caf\xc3\xa9.txt"});
    EXPECT_EQ(names["CAF\xc3\x89.TXT"], "CAF\x90.TXT");
    EXPECT_EQ(names["caf\xc3\xa9.txt"], "CAF_~1.TXT");
}

TEST(HostNameTable, DeviceNamesAreShownUnderAnAlias)
{
    // DOS opens the device for these names, whatever the extension.
    auto names = DosNames({"CON", "clock$", "nul.txt", "Aux.C", "lpt1", "com4.doc", "CONFIG.SYS", "com5", "prn2"});
    EXPECT_EQ(names["CON"], "CON~1");
    EXPECT_EQ(names["clock$"], "CLOCK$~1");
    EXPECT_EQ(names["nul.txt"], "NUL~1.TXT");
    EXPECT_EQ(names["Aux.C"], "AUX~1.C");
    EXPECT_EQ(names["lpt1"], "LPT1~1");
    EXPECT_EQ(names["com4.doc"], "COM4~1.DOC");
    EXPECT_EQ(names["CONFIG.SYS"], "CONFIG.SYS");
    EXPECT_EQ(names["com5"], "COM5");
    EXPECT_EQ(names["prn2"], "PRN2");
}

TEST(HostNameTable, NumbersCountPerStemAndSkipRealNames)
{
    std::vector<std::string> hostNames = {"PROGRA~1", "Program Files", "Program Data", "Programs and more"};
    for (int i = 0; i < 10; ++i)
        hostNames.push_back("verylongname" + std::to_string(i) + ".txt");
    auto names = DosNames(hostNames);
    EXPECT_EQ(names["PROGRA~1"], "PROGRA~1");
    EXPECT_EQ(names["Program Data"], "PROGRA~2");
    EXPECT_EQ(names["Program Files"], "PROGRA~3");
    EXPECT_EQ(names["Programs and more"], "PROGRA~4");
    EXPECT_EQ(names["verylongname0.txt"], "VERYLO~1.TXT");
    EXPECT_EQ(names["verylongname8.txt"], "VERYLO~9.TXT");
    EXPECT_EQ(names["verylongname9.txt"], "VERYL~10.TXT");
}

TEST(HostNameTable, SameEntriesGiveSameAliasesWhateverTheOrder)
{
    std::vector<std::string> hostNames = {"alpha beta", "alpha gamma", "alpha delta", "x.y.z", "x y z", ".x"};
    auto first = DosNames(hostNames);
    std::mt19937 shuffle(42);
    for (int round = 0; round < 5; ++round) {
        std::shuffle(hostNames.begin(), hostNames.end(), shuffle);
        EXPECT_EQ(DosNames(hostNames), first);
    }
}

TEST(HostNameTable, NamesStayWithTheirHostFilesFromOneListingToTheNext)
{
    const std::string capitals = "CAF\xc3\x89.TXT";
    const std::string mixed = "Caf\xc3\xa9.txt";
    const std::string small = "caf\xc3\xa9.txt";
    HostNameTable first({capitals, mixed, small, "Long file one.txt", "Long file two.txt", "LONGFI~3.TXT", "notes.txt"});
    EXPECT_EQ(ByHost(first), (std::map<std::string, std::string>{{capitals, "CAF\x90.TXT"},
                                                                  {mixed, "CAF_~1.TXT"},
                                                                  {small, "CAF_~2.TXT"},
                                                                  {"Long file one.txt", "LONGFI~1.TXT"},
                                                                  {"Long file two.txt", "LONGFI~2.TXT"},
                                                                  {"LONGFI~3.TXT", "LONGFI~3.TXT"},
                                                                  {"notes.txt", "NOTES.TXT"}}));

    // Files go and come: what stays keeps its name, a name whose file went
    // goes to no other file's alias, and a new file takes its own 8.3 name
    // even where a gone file held it.
    HostNameTable second(
        {small, "Long file two.txt", "Long file three.txt", "Long file four.txt", "CAF_~1.TXT", "Caf\xc3\xa9.TXT"},
        &first);
    EXPECT_EQ(ByHost(second), (std::map<std::string, std::string>{{small, "CAF_~2.TXT"},
                                                                   {"Long file two.txt", "LONGFI~2.TXT"},
                                                                   {"Long file four.txt", "LONGFI~4.TXT"},
                                                                   {"Long file three.txt", "LONGFI~5.TXT"},
                                                                   {"CAF_~1.TXT", "CAF_~1.TXT"},
                                                                   {"Caf\xc3\xa9.TXT", "CAF\x90.TXT"}}));
    EXPECT_EQ(second.FindByDosName("LONGFI~1.TXT"), nullptr);
    ASSERT_EQ(second.GoneEntries().size(), 3u);
    EXPECT_EQ(second.GoneEntries()[0].hostName, "Long file one.txt");
    EXPECT_EQ(second.GoneEntries()[1].hostName, "LONGFI~3.TXT");
    EXPECT_EQ(second.GoneEntries()[2].hostName, "notes.txt");

    // A gone host name that comes back gets its name again.
    HostNameTable third({"Long file one.txt", "notes.txt", "NOTES.TXT"}, &second);
    EXPECT_EQ(ByHost(third), (std::map<std::string, std::string>{{"Long file one.txt", "LONGFI~1.TXT"},
                                                                  {"notes.txt", "NOTES.TXT"},
                                                                  {"NOTES.TXT", "NOTES~1.TXT"}}));
}

TEST(HostNameTable, HoldsBackABoundedNumberOfGoneNames)
{
    std::vector<std::string> hostNames;
    for (std::size_t i = 0; i < HostNameTable::MaxGoneNames + 10; ++i)
        hostNames.push_back("a long name " + std::to_string(100000 + i));
    const HostNameTable full(hostNames);
    const HostNameTable emptied({}, &full);
    ASSERT_EQ(emptied.GoneEntries().size(), HostNameTable::MaxGoneNames);
    // The ten first in the order of their DOS names (ALONGN~1 to ~9 and
    // ALONG~10) are forgotten, so a new file may have the first again.
    EXPECT_EQ(emptied.GoneEntries().front().dosName, "ALONG~11");
    const HostNameTable refilled({"a long name"}, &emptied);
    EXPECT_EQ(ByHost(refilled)["a long name"], "ALONGN~1");
}

TEST(HostNameTable, LooksUpBothWays)
{
    HostNameTable table({"Long file name.html", "short.txt"});
    const auto* byDos = table.FindByDosName("LONGFI~1.HTM");
    ASSERT_NE(byDos, nullptr);
    EXPECT_EQ(byDos->hostName, "Long file name.html");
    ASSERT_NE(table.FindByDosName("SHORT.TXT"), nullptr);
    // A name is looked up as the code page upper-cases it: a floppy's
    // "CAF\x82" (small é) finds the file it was copied to.
    EXPECT_NE(table.FindByDosName("short.txt"), nullptr);
    HostNameTable accented({"caf\xc3\xa9.txt"});
    ASSERT_NE(accented.FindByDosName("CAF\x82.TXT"), nullptr);
    EXPECT_EQ(accented.FindByDosName("CAF\x82.TXT")->hostName, "caf\xc3\xa9.txt");
    const auto* byHost = table.FindByHostName("short.txt");
    ASSERT_NE(byHost, nullptr);
    EXPECT_EQ(byHost->dosName, "SHORT.TXT");
}

}  // namespace
}  // namespace dos
