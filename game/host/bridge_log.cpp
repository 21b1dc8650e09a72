// The bridge's log call, the same with or without a Java VM (the log itself picks the Android log
// or standard error).
#include "engine/core/log.h"
#include "game/media/java_bridge.h"

void logInfo(const char* text) {
    engine::logWrite(engine::LogPriority::Error, "tag", text);
}
