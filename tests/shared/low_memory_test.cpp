// The memory reserve and the low-memory question.

#include "shared/low_memory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "shared/processing_halt.h"
#include "tests/app/app_test_support.h"

namespace {

using shared::MemoryReserve;

class LowMemoryTest : public testing::Test {
protected:
    void SetUp() override {
        app::testing::InstallResources();
        MemoryReserve::Instance().SetAllocator({});
        ASSERT_TRUE(MemoryReserve::Instance().Hold());
    }
    void TearDown() override {
        MemoryReserve::Instance().SetAllocator({});
        MemoryReserve::Instance().Hold();
    }
    static void FailAllocations() {
        MemoryReserve::Instance().SetAllocator([](std::size_t) -> void* { return nullptr; });
    }
};

TEST_F(LowMemoryTest, WhileTheReserveIsHeldNothingIsAsked) {
    bool answer = false;
    EXPECT_EQ(app::testing::RunScripted("", [&] { answer = shared::ConfirmLowMemory(); }), "");
    EXPECT_TRUE(answer);
}

TEST_F(LowMemoryTest, AReleasedReserveThatComesBackIsNotLowMemory) {
    EXPECT_TRUE(MemoryReserve::Instance().Release());
    bool answer = false;
    EXPECT_EQ(app::testing::RunScripted("", [&] { answer = shared::ConfirmLowMemory(); }), "");
    EXPECT_TRUE(answer);
    EXPECT_TRUE(MemoryReserve::Instance().IsHeld());
}

TEST_F(LowMemoryTest, WhenTheReserveCannotBeTakenBackTheUserDecides) {
    MemoryReserve::Instance().Release();
    FailAllocations();
    const std::string box = "box caption=\"Warning!\" text=\"Memory is running low. Do you want to proceed?\" "
                            "icon=exclamation buttons=yesno beep=0 owner=none -> ";
    bool answer = true;
    EXPECT_EQ(app::testing::RunScripted("answer NO", [&] { answer = shared::ConfirmLowMemory(); }), box + "NO\n");
    EXPECT_FALSE(answer);
    EXPECT_EQ(app::testing::RunScripted("answer YES", [&] { answer = shared::ConfirmLowMemory(); }), box + "YES\n");
    EXPECT_TRUE(answer);
}

TEST_F(LowMemoryTest, AFailedAllocationReleasesTheReserveFirst) {
    // The new-handler frees the reserve and lets new try again; a request
    // no memory can meet then fails as usual.
    const std::size_t impossible = static_cast<std::size_t>(1) << 62;
    EXPECT_THROW((void)::operator new(impossible), std::bad_alloc);
    EXPECT_FALSE(MemoryReserve::Instance().IsHeld());
    EXPECT_TRUE(MemoryReserve::Instance().Hold());
}

TEST(ProcessingHalt, CodesGiveTheirMessages) {
    app::testing::InstallResources();
    const std::string transcript = app::testing::RunScripted("answer OK\nanswer OK\n", [] {
        shared::ReportProcessingHalt(shared::GeneralHaltCode);
        shared::ReportProcessingHalt(shared::LowMemoryHaltCode);
        shared::ReportProcessingHalt(0);
    });
    EXPECT_EQ(transcript,
              "box caption=\"Error\" text=\"There has been a general system error. DW must halt current "
              "processing. \" icon=stop buttons=ok beep=1 owner=none -> OK\n"
              "box caption=\"Error\" text=\"Low on memory! Interrupting the search here. Subsequent searchs will "
              "start from this position.\" icon=stop buttons=ok beep=1 owner=none -> OK\n");
}

}  // namespace
