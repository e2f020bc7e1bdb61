#include <gtest/gtest.h>

#include "engine/log/Log.hpp"

using Engine::Log;
using Engine::LogCapture;
using Engine::LogLevel;

namespace {

// Counts how often it is formatted.
struct Counted {
  int* formats;
};

}  // namespace

template <>
struct fmt::formatter<Counted> : fmt::formatter<int> {
  auto format(const Counted& c, fmt::format_context& ctx) const -> decltype(ctx.out()) {
    return fmt::formatter<int>::format(++*c.formats, ctx);
  }
};

namespace {

// Each case starts from the defaults and leaves them behind.
class LogTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }
  static void Reset() {
    Log::SetLevel(LogLevel::Info);
    Log::ClearChannelLevels();
  }
};

}  // namespace

TEST_F(LogTest, DropsLinesBelowTheThresholdBeforeFormattingThem) {
  LogCapture capture;
  int formats = 0;
  Log::SetLevel(LogLevel::Warn);
  Log::Info("ads", "initialised {}", Counted{&formats});
  EXPECT_EQ(formats, 0);
  Log::Warn("store", "lost {} writes", Counted{&formats});
  EXPECT_EQ(formats, 1);
  Log::Error("store", "closed");
  ASSERT_EQ(capture.Lines().size(), 2u);
  EXPECT_EQ(capture.Text(), "store: lost 1 writes\nstore: closed\n");
  EXPECT_EQ(capture.Lines()[0].level, LogLevel::Warn);

  Log::SetLevel(LogLevel::Off);
  Log::Error("store", "closed");
  EXPECT_EQ(capture.Lines().size(), 2u);
}

TEST_F(LogTest, AChannelsOwnThresholdOverridesTheGlobalOneBothWays) {
  LogCapture capture;
  Log::SetLevel(LogLevel::Warn);
  Log::SetChannelLevel("haptics", LogLevel::Debug);
  Log::SetChannelLevel("ads", LogLevel::Off);
  Log::Debug("haptics", "pattern {}", "Success");
  Log::Info("audio", "quiet");
  Log::Error("ads", "failed");
  EXPECT_EQ(capture.Text(), "haptics: pattern Success\n");
  EXPECT_TRUE(Log::Enabled(LogLevel::Warn, "audio"));
  EXPECT_FALSE(Log::Enabled(LogLevel::Info, "audio"));
}

TEST_F(LogTest, ACaptureRestoresTheSinkBeforeIt) {
  LogCapture outer;
  {
    LogCapture inner;
    Log::Info("a", "inner");
    EXPECT_TRUE(inner.Contains("a: inner"));
  }
  Log::Info("b", "outer");
  EXPECT_EQ(outer.Text(), "b: outer\n");
}

TEST_F(LogTest, TheDefaultSinkWritesChannelAndTextToStderr) {
  ::testing::internal::CaptureStderr();
  Log::Warn("store", "the writes since the last flush were lost");
  Log::Warn("", "no channel");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "store: the writes since the last flush were lost\nno channel\n");
}

TEST_F(LogTest, ReadsLevelNames) {
  for (LogLevel level : {LogLevel::Debug, LogLevel::Info, LogLevel::Warn, LogLevel::Error, LogLevel::Off})
    EXPECT_EQ(Log::ParseLevel(Log::LevelName(level)), level);
  EXPECT_EQ(Log::ParseLevel("warning"), LogLevel::Warn);
  EXPECT_FALSE(Log::ParseLevel("loud"));
  EXPECT_FALSE(Log::ParseLevel("INFO"));
}
