#include "data/PackedDateTime.h"

#include <gtest/gtest.h>

using namespace Core::Data;
using namespace std::chrono_literals;

namespace {
constexpr std::int64_t k_NewYear2024 = 638396640000000000; // 2024-01-01 00:00 UTC
constexpr std::int64_t k_Hour = 3600 * k_TicksPerSecond;
} // namespace

TEST(PackedDateTime, KnownValuesBothWays) {
    struct Row {
        DateTime value;
        std::chrono::seconds offset;
        std::string_view text;
    } rows[] = {
        {{k_NewYear2024, DateTimeKind::Utc}, 0s, "5250082658427387904"},
        {{k_NewYear2024, DateTimeKind::Local}, 0s, "-8584975396854775808"},
        // 02:00 local at UTC+2 is the same instant, stored the same way.
        {{k_NewYear2024 + 2 * k_Hour, DateTimeKind::Local}, 2h, "-8584975396854775808"},
        {{k_NewYear2024 - 5 * k_Hour, DateTimeKind::Local}, -5h, "-8584975396854775808"},
        {{k_NewYear2024, DateTimeKind::Unspecified}, 0s, "638396640000000000"},
        {{k_UnixEpochTicks, DateTimeKind::Utc}, 0s, "5233041986427387904"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(ToDateTimeText(row.value, row.offset), row.text);
        EXPECT_EQ(ParseDateTimeText(row.text, row.offset), row.value) << row.text;
    }
}

// A local value read under another offset keeps its instant, so its wall time moves.
TEST(PackedDateTime, LocalValueKeepsItsInstantAcrossZones) {
    const std::string text = ToDateTimeText({k_NewYear2024, DateTimeKind::Local}, 1h);
    const auto read = ParseDateTimeText(text, -3h);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->ticks, k_NewYear2024 - 4 * k_Hour);
    EXPECT_EQ(read->kind, DateTimeKind::Local);
}

// A local time just after midnight of year 1 west of UTC wraps below the ceiling and back.
TEST(PackedDateTime, LocalValueAtTheStartOfTimeRoundTrips) {
    const DateTime early{k_Hour, DateTimeKind::Local};
    EXPECT_EQ(ParseDateTimeText(ToDateTimeText(early, 3h), 3h), early);
}

TEST(PackedDateTime, TextThatIsNotADateTimeIsNoValue) {
    for (std::string_view text : {"", " 5250082658427387904", "5250082658427387904x", "+5", "abc",
                                  "99999999999999999999", "4611686018427387903" /* past 9999 */})
        EXPECT_FALSE(ParseDateTimeText(text, 0s)) << text;
}
