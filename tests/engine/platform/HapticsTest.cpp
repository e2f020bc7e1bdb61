#include <gtest/gtest.h>

#include <set>

#include "engine/log/Log.hpp"
#include "engine/platform/haptics/Haptics.hpp"

namespace Engine::Haptics {
namespace {

TEST(HapticsTest, EveryTypeButNoneHasItsOwnPatternAndNoneOrAnUnknownValuePlaysNothing) {
  std::set<std::vector<int>> patterns;
  for (int value = 0; value < static_cast<int>(HapticType::None); ++value) {
    const auto type = static_cast<HapticType>(value);
    const std::vector<int>& pattern = PatternOf(type);
    ASSERT_FALSE(pattern.empty()) << NameOf(type);
    EXPECT_EQ(pattern.size() % 2, 1u) << "a pattern ends on a pulse: " << NameOf(type);
    for (const int ms : pattern) EXPECT_GT(ms, 0) << NameOf(type);
    patterns.insert(pattern);
  }
  EXPECT_EQ(patterns.size(), 7u) << "each type feels different";

  RecordingHaptics haptics;
  haptics.PlayHaptic(HapticType::None, false);
  haptics.PlayHaptic(static_cast<HapticType>(42), true);
  haptics.PlayHaptic(static_cast<HapticType>(-1), true);
  EXPECT_TRUE(haptics.Record().empty());
  EXPECT_EQ(NameOf(static_cast<HapticType>(42)), "");
}

TEST(HapticsTest, TheDesktopRecordsWhatWouldHavePlayedAndLogsItOnRequest) {
  RecordingHaptics haptics;
  LogCapture log;
  Log::SetLevel(LogLevel::Info);
  haptics.PlayHaptic(HapticType::Success, false);
  Log::SetChannelLevel("haptics", LogLevel::Debug);  // --log haptics
  haptics.PlayHaptic(HapticType::MediumImpact, false);
  Log::ClearChannelLevels();
  ASSERT_EQ(haptics.Record().size(), 2u);
  EXPECT_EQ(haptics.Record()[0].type, HapticType::Success);
  EXPECT_EQ(haptics.Record()[0].pattern, PatternOf(HapticType::Success));
  EXPECT_EQ(haptics.Record()[1].type, HapticType::MediumImpact);
  EXPECT_EQ(log.Text(), "haptics: MediumImpact 20ms at 0.00 s\n") << "only what played after the channel was shown";
}

}  // namespace
}  // namespace Engine::Haptics
