#include "platform/dos/dos_clock.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace dos {
namespace {

class DosClock : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("TZ", "UTC", 1);
        tzset();
    }
};

TEST_F(DosClock, PacksLocalTime)
{
    // 1993-04-15 13:45:31 UTC
    const DosDateTime stamp = DosDateTimeFromHostTime(734881531);
    EXPECT_EQ(stamp.date, ((1993 - 1980) << 9) | (4 << 5) | 15);
    EXPECT_EQ(stamp.time, (13 << 11) | (45 << 5) | 15);  // 31 seconds kept as 30
}

TEST_F(DosClock, ClampsToTheDosRange)
{
    EXPECT_EQ(DosDateTimeFromHostTime(0), PackDosDateTime(1980, 1, 1, 0, 0, 0));
    const DosDateTime last = DosDateTimeFromHostTime(4354819200);  // 2108-01-01
    EXPECT_EQ(last.date, (127 << 9) | (12 << 5) | 31);
    EXPECT_EQ(last.time, (23 << 11) | (59 << 5) | 29);
}

TEST_F(DosClock, RoundTripsAndRefusesImpossibleDates)
{
    std::time_t hostTime = 0;
    ASSERT_TRUE(HostTimeFromDosDateTime(PackDosDateTime(2001, 9, 8, 7, 6, 4), hostTime));
    EXPECT_EQ(DosDateTimeFromHostTime(hostTime), PackDosDateTime(2001, 9, 8, 7, 6, 4));
    DosDateTime bad;
    bad.date = (10 << 9) | (13 << 5) | 1;  // month 13
    EXPECT_FALSE(HostTimeFromDosDateTime(bad, hostTime));
    bad.date = (10 << 9) | (1 << 5) | 0;  // day 0
    EXPECT_FALSE(HostTimeFromDosDateTime(bad, hostTime));
    bad.date = PackDosDateTime(2000, 1, 1, 0, 0, 0).date;
    bad.time = 24 << 11;
    EXPECT_FALSE(HostTimeFromDosDateTime(bad, hostTime));
}

}  // namespace
}  // namespace dos
