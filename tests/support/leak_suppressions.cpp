// Leak checker suppressions, compiled into every test program (the sanitizer runtime asks for them
// before main). Button pictures live until the process ends: widgets never free them, so a test
// that builds and tears down a whole game would otherwise see each game's pictures as lost.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:loadPicture\n";
}
