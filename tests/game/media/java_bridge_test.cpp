// The registered Java bridge: the surface layer's start and the interstitial reach the table the
// program registered, the interstitial traced first; without a registration the table without a
// VM serves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/trace.h"
#include "game/media/events.h"
#include "game/media/java_bridge.h"

namespace {

std::vector<std::string> calls;

void recordTrace(const char* event, const TraceField*, size_t) {
    calls.push_back(std::string("trace ") + event);
}
void recordRegister() {
    calls.push_back("registerNativeMethods");
}
void recordInterstitial() {
    calls.push_back("showInterstitial");
}

const JavaBridge kRecordingBridge = {"recording", recordRegister, recordInterstitial};

TEST(JavaBridgeTest, ABridgeIsRegisteredUntilAnotherIsAndTheDefaultHasNoVm) {
    EXPECT_STREQ(javaBridge().name, "no Java VM");
    setJavaBridge(kRecordingBridge);
    EXPECT_STREQ(javaBridge().name, "recording");
    setJavaBridge(kNoJavaVmBridge);
    EXPECT_STREQ(javaBridge().name, "no Java VM");
}

TEST(JavaBridgeTest, CallsReachTheRegisteredBridgeAndTheInterstitialIsTracedFirst) {
    calls.clear();
    setJavaBridge(kRecordingBridge);
    setTraceSink(recordTrace);
    ASSERT_EQ(SDL_Init(0), 0);
    showInterstitial();
    setTraceSink(nullptr);
    setJavaBridge(kNoJavaVmBridge);
    SDL_Quit();
    EXPECT_EQ(calls, (std::vector<std::string>{"registerNativeMethods", "trace interstitial",
                                               "showInterstitial"}));
}

}  // namespace
