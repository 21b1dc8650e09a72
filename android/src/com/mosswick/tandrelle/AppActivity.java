// The app's activity: loads the game's native library, declares the three natives the library
// registers on this class, and offers the interstitial call the game makes after each level
// result.
package com.mosswick.tandrelle;

import android.app.Activity;

public class AppActivity extends Activity {
    static {
        // The library finds this class and registers the natives while it loads, through this
        // class's own loader.
        System.loadLibrary("tandrelle");
    }

    // The engine's own key listener handles the back key; these are for Java-side controls. They
    // read and change game state without locks: call them on the engine's thread.
    public static native boolean nativeIsMenuShowing();

    public static native void nativeBackToMenuView();

    public static native void nativeQuitGame();

    // Called by the game once each time the end-of-level statistics are shown.
    static void showInterstitial() {
        // No advertising network is linked into this build; the call is where one would show.
    }
}
