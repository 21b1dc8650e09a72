// The registered Java bridge and the one that serves without a VM.
#include "game/media/java_bridge.h"

#include "engine/core/log.h"
#include "game/core/trace.h"

namespace {

// Both table entries share this flag, so whichever is called first logs and the other then stays
// silent.
void sayNoJavaVm() {
    static bool said = false;
    if (!said) {
        said = true;
        engine::logWrite(engine::LogPriority::Info, "tag",
                         "no Java VM: running without the Java bridge");
    }
}

// Never null: calls made before setJavaBridge reach the table without a VM.
const JavaBridge* registered = &kNoJavaVmBridge;

}  // namespace

const JavaBridge kNoJavaVmBridge = {"no Java VM", sayNoJavaVm, sayNoJavaVm};

// Keeps the address, not a copy, so the table must outlive every later call; a temporary would
// dangle.
void setJavaBridge(const JavaBridge& bridge) {
    registered = &bridge;
}

const JavaBridge& javaBridge() {
    return *registered;
}

void registerNativeMethods() {
    registered->registerNativeMethods();
}

void showInterstitial() {
    traceEvent("interstitial");
    registered->showInterstitial();
}
