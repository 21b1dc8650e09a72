// An activity whose name is not the one the library was built for: loading the library must log
// that the class is missing and leave the JVM running.
package org.example.other;

public class OtherActivity {
    static {
        System.load(System.getProperty("tandrelle.library"));
    }

    public static void run() {
        System.out.println("other: library loaded");
    }
}
