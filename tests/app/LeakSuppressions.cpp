// Under LeakSanitizer (the sanitizer build of test.sh): memory that system
// libraries keep until the process ends is not ours to free. SDL starts the
// session bus connection (libdbus) and never shuts libdbus down.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}
