/*
 * Checks that both formatters give the same mm:ss text, with minutes wrapping at 100 and negative
 * input shown as zero: 6125 seconds is 102:05, shown as "02:05".
 */
#include "records/TimeText.h"

#include <gtest/gtest.h>

namespace {

TEST(TimeTextTest, MinutesModuloAHundredAndSeconds)
{
    struct Case {
        int seconds;
        const char* text;
    } cases[] = {{0, "00:00"},    {59, "00:59"},   {60, "01:00"},   {754, "12:34"},
                 {5999, "99:59"}, {6000, "00:00"}, {6125, "02:05"}, {-5, "00:00"}};
    for (const Case& c : cases) {
        EXPECT_EQ(TimeText(c.seconds).View(), c.text) << c.seconds;
        EXPECT_EQ(TimeTextString(c.seconds), QString::fromLatin1(c.text)) << c.seconds;
    }
}

}  // namespace
