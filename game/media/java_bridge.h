// The bridge to the app's Java activity: the three natives it registers on the activity class, the
// interstitial call back into Java, and log output to the Android log (standard error elsewhere).
// Declared here, below every caller (SDL_Init, the level flow); defined above them by the host
// (game/host/java_bridge.cpp, bridge_log.cpp) or by a program without a VM (apps/web).
#pragma once

// Finds the activity class and registers nativeIsMenuShowing, nativeBackToMenuView and
// nativeQuitGame on it; logs and gives up when the class or the registration fails.
void registerNativeMethods();
// Calls the activity's static showInterstitial(); does nothing without a Java VM.
void showInterstitial();
// Writes text to the Android log at error priority with the tag "tag".
void logInfo(const char* text);
