// The bridge to the app's Java activity as a table of functions that each program registers at
// its start: the JNI bridge (game/jni) in the library a Java VM loads, the page's stand-in in the
// web build, the table without a VM on a desktop or in a headless run. Declared here, below every
// caller (SDL_Init, the level flow), so that no caller knows which one runs.
#pragma once

struct JavaBridge {
    // Says which bridge this is, for a reader of a test or a debugger.
    const char* name;
    // Finds the activity class and registers nativeIsMenuShowing, nativeBackToMenuView and
    // nativeQuitGame on it; logs and gives up when the class or the registration fails.
    void (*registerNativeMethods)();
    // Calls the activity's static showInterstitial().
    void (*showInterstitial)();
};

// Runs without a Java VM: each call does nothing but say once in the log that there is no VM.
// It serves until a program registers another.
extern const JavaBridge kNoJavaVmBridge;

// Registers the bridge the calls below go to. A program registers it at its start, before any
// other thread runs.
void setJavaBridge(const JavaBridge& bridge);
const JavaBridge& javaBridge();

// The registered bridge's registerNativeMethods.
void registerNativeMethods();
// Traces the interstitial, then calls the registered bridge's showInterstitial.
void showInterstitial();
