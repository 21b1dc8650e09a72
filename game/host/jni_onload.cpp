// Entry point the Java VM calls when it loads libtandrelle.so (written next).
