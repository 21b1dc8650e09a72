// Log lines: the default "P/tag: text" form on standard error, the threshold, the sink, and long
// formatted texts arriving whole.
#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/log_capture.h"

namespace {

using engine::LogPriority;
using testing_support::LogCapture;

TEST(Log, DefaultOutputIsOneStderrLinePerMessageWithThePriorityLetter) {
    // The threshold outlives this test, so the value found here is put back at the end. Otherwise
    // later tests would run at Verbose.
    const LogPriority previous = engine::logThreshold();
    engine::setLogThreshold(LogPriority::Verbose);
    const struct {
        LogPriority priority;
        const char* line;
    } cases[] = {{LogPriority::Verbose, "V/tag: text\n"},
                 {LogPriority::Debug, "D/tag: text\n"},
                 {LogPriority::Info, "I/tag: text\n"},
                 {LogPriority::Warn, "W/tag: text\n"},
                 {LogPriority::Error, "E/tag: text\n"}};
    for (const auto& c : cases) {
        ::testing::internal::CaptureStderr();
        // Each message is captured separately and compared exactly, so an extra line or a missing
        // newline fails for the priority that caused it.
        engine::logWrite(c.priority, "tag", "text");
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.line);
    }
    engine::setLogThreshold(previous);
}

TEST(Log, LinesBelowTheThresholdAreDropped) {
    // Info and Debug fall below Warn and vanish through both logWrite and logPrintf. Warn itself
    // is kept, so the threshold is inclusive.
    LogCapture capture(LogPriority::Warn);
    engine::logWrite(LogPriority::Info, "t", "dropped");
    engine::logPrintf(LogPriority::Debug, "t", "dropped %d", 1);
    engine::logWrite(LogPriority::Warn, "t", "kept");
    engine::logPrintf(LogPriority::Error, "t", "kept %d", 2);
    ASSERT_EQ(capture.lines().size(), 2u);
    EXPECT_EQ(capture.lines()[0].text, "kept");
    EXPECT_EQ(capture.lines()[1].text, "kept 2");
    EXPECT_EQ(capture.lines()[1].priority, LogPriority::Error);
    EXPECT_EQ(capture.lines()[1].tag, "t");
}

TEST(Log, LongFormattedTextsArriveWhole) {
    LogCapture capture;
    // The format adds five characters around the payload, giving texts of 5, 516, 517, 518 and
    // 20005 characters. The closing "|42>" would be the first thing lost to truncation.
    for (size_t length : {size_t{0}, size_t{511}, size_t{512}, size_t{513}, size_t{20000}}) {
        // Without this, the count of one line below would hold only for the first length.
        capture.clear();
        const std::string payload(length, 'x');
        engine::logPrintf(LogPriority::Info, "tag", "<%s|%d>", payload.c_str(), 42);
        ASSERT_EQ(capture.lines().size(), 1u);
        EXPECT_EQ(capture.lines()[0].text, "<" + payload + "|42>") << "length " << length;
    }
}

TEST(Log, NullTagAndTextAreWrittenAsEmpty) {
    LogCapture capture;
    engine::logWrite(LogPriority::Error, nullptr, nullptr);
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.lines()[0].tag, "");
    EXPECT_EQ(capture.lines()[0].text, "");
}

TEST(Log, SettingASinkReturnsThePreviousOneAndNullRestoresStderr) {
    std::string seen;
    // The sink refers to the local string seen, so it must be uninstalled before this test
    // returns.
    engine::LogSink mine = [&](LogPriority, const std::string&, const std::string& text) {
        seen += text;
    };
    engine::LogSink before = engine::setLogSink(mine);
    engine::logWrite(LogPriority::Error, "t", "to sink");
    // Null uninstalls the sink and hands it back still callable, which the direct call below
    // proves by appending to seen.
    engine::LogSink returned = engine::setLogSink(nullptr);
    ASSERT_TRUE(returned);
    returned(LogPriority::Error, "t", "+again");
    EXPECT_EQ(seen, "to sink+again");

    ::testing::internal::CaptureStderr();
    engine::logWrite(LogPriority::Error, "t", "to stderr");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "E/t: to stderr\n");
    // seen has not changed, so the message went to standard error and not to the old sink as well.
    EXPECT_EQ(seen, "to sink+again");
    engine::setLogSink(before);
}

}  // namespace
