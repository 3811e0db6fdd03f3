#include "platform/dos/dos_path.h"

#include <gtest/gtest.h>

#include <string>

namespace dos {
namespace {

struct NormaliseCase {
    const char* input;
    PathKind kind;
    DosError error;
    const char* full;  // expected when error is None
};

// Current drive C:, current directory of C: "DISKWRT\DATA", of A: the root.
DosError Normalise(const char* input, PathKind kind, DosPath& result)
{
    return NormalisePath(
        input, 'C', [](char drive) -> std::string_view { return drive == 'C' ? "DISKWRT\\DATA" : ""; }, kind,
        result);
}

TEST(NormalisePath, Table)
{
    const std::string longName(80, 'A');
    const std::string atLimit = "C:\\" + std::string(8, 'D') + "\\" + std::string(8, 'D') + "\\" +
                                std::string(8, 'D') + "\\" + std::string(8, 'D') + "\\" + std::string(8, 'D') +
                                "\\" + std::string(8, 'D') + "\\" + std::string(8, 'D') + "\\" +
                                std::string(8, 'D') + "\\ABCD.TXT";  // 3 + 8*9 + 8 = 83
    const std::string seventyNine = "C:\\" + std::string(8, 'D') + "\\" + std::string(8, 'D') + "\\" +
                                    std::string(8, 'D') + "\\" + std::string(8, 'D') + "\\" +
                                    std::string(8, 'D') + "\\" + std::string(8, 'D') + "\\" +
                                    std::string(8, 'D') + "\\" + std::string(8, 'D') + "\\A";  // 3 + 72 + 1 = 76
    const std::string eighty = seventyNine + "BCD";  // 79
    const std::string eightyOne = seventyNine + "BCD.E";  // 81
    const NormaliseCase cases[] = {
        {"A:\\GAMES\\DOOM.EXE", PathKind::Name, error::None, "A:\\GAMES\\DOOM.EXE"},
        {"a:/games/doom.exe", PathKind::Name, error::None, "A:\\GAMES\\DOOM.EXE"},
        {"DW.INI", PathKind::Name, error::None, "C:\\DISKWRT\\DATA\\DW.INI"},
        {"..\\X.TXT", PathKind::Name, error::None, "C:\\DISKWRT\\X.TXT"},
        {".\\X.TXT", PathKind::Name, error::None, "C:\\DISKWRT\\DATA\\X.TXT"},
        {"..\\..\\X.TXT", PathKind::Name, error::None, "C:\\X.TXT"},
        {"..\\..\\..\\X.TXT", PathKind::Name, error::PathNotFound, nullptr},
        {"A:\\..", PathKind::Name, error::PathNotFound, nullptr},
        {"A:X.TXT", PathKind::Name, error::None, "A:\\X.TXT"},
        {"A:", PathKind::Name, error::None, "A:\\"},
        {"C:\\", PathKind::Name, error::None, "C:\\"},
        {"\\", PathKind::Name, error::None, "C:\\"},
        {"C:\\DIR\\", PathKind::Name, error::None, "C:\\DIR"},
        {"C:\\\\DIR\\\\X", PathKind::Name, error::None, "C:\\DIR\\X"},
        {"C:\\DWMARK.DAT  ", PathKind::Name, error::None, "C:\\DWMARK.DAT"},
        {"C:\\LONGFILENAME.TEXT", PathKind::Name, error::None, "C:\\LONGFILE.TEX"},
        {"C:\\A B.TXT", PathKind::Name, error::None, "C:\\A B.TXT"},
        {"C:\\A.B.C", PathKind::Name, error::PathNotFound, nullptr},
        {"C:\\.PROFILE", PathKind::Name, error::PathNotFound, nullptr},
        {"C:\\A<B", PathKind::Name, error::PathNotFound, nullptr},
        {"C:\\A|B", PathKind::Name, error::PathNotFound, nullptr},
        {"C:\\A\"B", PathKind::Name, error::PathNotFound, nullptr},
        {"C:\\A+B", PathKind::Name, error::PathNotFound, nullptr},
        {"C:\\A,B", PathKind::Name, error::PathNotFound, nullptr},
        {"C:\\A;B", PathKind::Name, error::PathNotFound, nullptr},
        {"C:\\A=B", PathKind::Name, error::PathNotFound, nullptr},
        {"C:\\A[B]", PathKind::Name, error::PathNotFound, nullptr},
        {"C:\\A:B", PathKind::Name, error::PathNotFound, nullptr},
        {"C:\\A\tB", PathKind::Name, error::PathNotFound, nullptr},
        {"C:\\*.*", PathKind::Name, error::FileNotFound, nullptr},
        {"C:\\*.*", PathKind::Pattern, error::None, "C:\\*.*"},
        {"C:\\D?R\\*.*", PathKind::Pattern, error::PathNotFound, nullptr},
        {"dw*.dat", PathKind::Pattern, error::None, "C:\\DISKWRT\\DATA\\DW*.DAT"},
        {"1:\\X", PathKind::Name, error::InvalidDrive, nullptr},
        {longName.c_str(), PathKind::Name, error::None, "C:\\DISKWRT\\DATA\\AAAAAAAA"},
        {atLimit.c_str(), PathKind::Name, error::PathNotFound, nullptr},
        {eighty.c_str(), PathKind::Name, error::None, eighty.c_str()},
        {eightyOne.c_str(), PathKind::Name, error::PathNotFound, nullptr},
    };
    ASSERT_EQ(eighty.size(), 79u);
    for (const auto& c : cases) {
        DosPath result;
        const DosError error = Normalise(c.input, c.kind, result);
        EXPECT_EQ(error, c.error) << c.input;
        if (error == error::None && c.error == error::None) {
            EXPECT_EQ(result.Full(), c.full) << c.input;
        }
    }
}

TEST(NormalisePath, NulInsideIsRefused)
{
    DosPath result;
    const std::string withNul("C:\\A\0B", 6);
    EXPECT_EQ(Normalise(withNul.c_str(), PathKind::Name, result), error::None);  // a C string ends at the NUL
    EXPECT_EQ(NormalisePath(
                  std::string_view(withNul), 'C', [](char) -> std::string_view { return ""; }, PathKind::Name,
                  result),
              error::PathNotFound);
}

TEST(NormalisePath, PartsOfTheResult)
{
    DosPath result;
    ASSERT_EQ(Normalise("A:\\GAMES\\DOOM.EXE", PathKind::Name, result), error::None);
    EXPECT_EQ(result.drive, 'A');
    EXPECT_EQ(result.path, "\\GAMES\\DOOM.EXE");
    EXPECT_EQ(result.LastComponent(), "DOOM.EXE");
    EXPECT_EQ(result.Parent(), "\\GAMES");
    ASSERT_EQ(Normalise("A:\\X", PathKind::Name, result), error::None);
    EXPECT_EQ(result.Parent(), "\\");
    ASSERT_EQ(Normalise("A:\\", PathKind::Name, result), error::None);
    EXPECT_TRUE(result.IsRoot());
    EXPECT_EQ(result.LastComponent(), "");
}

}  // namespace
}  // namespace dos
