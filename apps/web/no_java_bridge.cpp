// The page runs in no Java VM: the bridge's calls do what they do on a desktop, where there is no
// VM to call.
#include "game/core/trace.h"
#include "game/media/java_bridge.h"

void registerNativeMethods() {}

void showInterstitial() {
    traceEvent("interstitial");
}
