// The page runs in no Java VM: the bridge's calls do what they do on a desktop, where there is no
// VM to call.
#include "engine/core/log.h"
#include "game/core/trace.h"
#include "game/host/java_bridge.h"

void registerNativeMethods() {}

void showInterstitial() {
    traceEvent("interstitial");
}

void logInfo(const char* text) {
    engine::logWrite(engine::LogPriority::Error, "tag", text);
}
