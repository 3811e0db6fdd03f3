// Loading libraries by DOS path: a copy of a library that is already loaded
// is that module (one copy of its data), others are loaded, failures are
// values below 32.

#include "platform/shell/module_loader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "hooklib/dwlink.h"
#include "platform/dos/drive_table.h"
#include "temporary_drives.h"

namespace {

using dos::testing::TemporaryDrives;

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class ModuleLoaderTest : public testing::Test {
protected:
    void SetUp() override {
        TemporaryDrives::MakeHostDirectory(drives_.HostC() + "/DISKWRT");
        TemporaryDrives::WriteHostFile(drives_.HostC() + "/DISKWRT/DWLINK.DLL", ReadBytes(DW_HOOK_LIBRARY));
        TemporaryDrives::WriteHostFile(drives_.HostC() + "/DISKWRT/OTHER.DLL", ReadBytes(DW_TEST_MODULE));
        TemporaryDrives::WriteHostFile(drives_.HostC() + "/DISKWRT/TEXT.DLL", "not a library\n");
    }
    TemporaryDrives drives_;
};

template <class Function>
Function As(shell::Procedure procedure) {
    return reinterpret_cast<Function>(procedure);
}

TEST_F(ModuleLoaderTest, ACopyOfTheLinkedLibraryIsTheLinkedModule) {
    const shell::ModuleHandle module = shell::LoadLibrary("C:\\DISKWRT\\DWLINK.DLL");
    ASSERT_TRUE(shell::IsModuleHandle(module)) << module;
    const auto init = As<void (*)(std::uint16_t)>(shell::GetProcAddress(module, "DWLINKINIT"));
    ASSERT_NE(init, nullptr);
    EXPECT_EQ(init, &DWLINKINIT);
    EXPECT_EQ(As<void (*)()>(shell::GetProcAddress(module, "DWMSGFILTER")),
              reinterpret_cast<void (*)()>(&DWMSGFILTER));
    EXPECT_EQ(shell::GetProcAddress(module, "NOSUCHEXPORT"), nullptr);

    EXPECT_EQ(shell::LoadLibrary("c:\\diskwrt\\dwlink.dll"), module);
    EXPECT_EQ(shell::ModuleUsage(module), 2);
    EXPECT_TRUE(shell::FreeLibrary(module));
    EXPECT_TRUE(shell::FreeLibrary(module));
    EXPECT_EQ(shell::ModuleUsage(module), 0);
    EXPECT_FALSE(shell::FreeLibrary(module));
    EXPECT_EQ(shell::GetProcAddress(module, "DWLINKINIT"), nullptr);
}

TEST_F(ModuleLoaderTest, ALibraryNotYetLoadedIsLoadedFromItsFile) {
    const shell::ModuleHandle module = shell::LoadLibrary("C:\\DISKWRT\\OTHER.DLL");
    ASSERT_TRUE(shell::IsModuleHandle(module)) << module;
    const auto answer = As<int (*)()>(shell::GetProcAddress(module, "DwTestModuleAnswer"));
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer(), 42);
    EXPECT_TRUE(shell::FreeLibrary(module));
}

TEST_F(ModuleLoaderTest, FailuresAreReasonsBelow32) {
    TemporaryDrives::MakeHostDirectory(drives_.HostC() + "/DISKWRT/SUB.DLL");
    drives_.Link('a', dos::EmptyDriveTarget);
    const struct {
        const char* path;
        shell::ModuleHandle expected;
    } cases[] = {
        {"C:\\DISKWRT\\MISSING.DLL", shell::load_error::FileNotFound},
        {"C:\\DISKWRT\\SUB.DLL", shell::load_error::FileNotFound},
        {"C:\\DISKWRT\\TEXT.DLL", shell::load_error::InvalidFormat},
        {"C:\\NODIR\\DWLINK.DLL", shell::load_error::PathNotFound},
        {"A:\\DWLINK.DLL", shell::load_error::PathNotFound},
        {"Q:\\DWLINK.DLL", shell::load_error::PathNotFound},
    };
    for (const auto& c : cases) {
        const shell::ModuleHandle result = shell::LoadLibrary(c.path);
        EXPECT_FALSE(shell::IsModuleHandle(result)) << c.path;
        EXPECT_EQ(result, c.expected) << c.path;
    }
}

}  // namespace
