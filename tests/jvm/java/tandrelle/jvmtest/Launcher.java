// Loads one class through a class loader of its own (its jar only, above the platform loader, so
// the application class path cannot help it), runs its static run(), and then goes on running: a
// failed bridge must leave the JVM working.
package tandrelle.jvmtest;

import java.io.File;
import java.net.URL;
import java.net.URLClassLoader;

public final class Launcher {
    private Launcher() {}

    public static void main(String[] args) throws Exception {
        if (args.length != 2) {
            System.err.println("usage: Launcher JAR CLASS");
            System.exit(2);
        }
        URL jar = new File(args[0]).toURI().toURL();
        try (URLClassLoader loader =
                new URLClassLoader(new URL[] {jar}, ClassLoader.getPlatformClassLoader())) {
            Class<?> type = Class.forName(args[1], true, loader);
            type.getMethod("run").invoke(null);
        }
        System.out.println("launcher: still running after " + args[1]);
    }
}
