// Linked into every test program (and the desktop app) of a sanitizer build.

extern "C" {

// Font, text and JVM libraries keep process-long caches they never free; they are not ours.
const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n"
           "leak:libpango-1.0.so\n"
           "leak:libpangoft2-1.0.so\n"
           "leak:libharfbuzz.so\n"
           "leak:libglib-2.0.so\n"
           "leak:libgobject-2.0.so\n"
           "leak:libfreetype.so\n"
           "leak:libjvm.so\n"
           "leak:libjli.so\n"
           "leak:libSDL2-2.0.so\n";
}

// The JVM uses SIGSEGV for its own safepoints and null checks.
const char* __asan_default_options() {
    return "handle_segv=0:detect_leaks=1";
}

const char* __ubsan_default_options() {
    return "print_stacktrace=1";
}
}
