#include <gtest/gtest.h>

// Under LeakSanitizer (the sanitizer build of test.sh): memory that system
// libraries keep until the process ends, or lose, is not ours to free. SDL
// starts the session bus connection (libdbus) and never shuts libdbus down;
// libgettextpo's po_file_free leaves each entry's message context behind.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n"
           "leak:libgettextpo.so\n";
}

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
