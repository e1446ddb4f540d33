#pragma once
// Reading the game's command line. Every option is listed by usageText();
// a wrong argument gives a message naming it, and main() leaves with code 2.
#include <string>

#include "app/AppOptions.h"

namespace deeplight {

class CommandLine {
public:
    static constexpr int kMinLanguage = 1;
    static constexpr int kMaxLanguage = 9;

    /// Fills `options` from argv[1..]; false with `error` naming the bad argument.
    static bool parse(int argc, const char* const* argv, AppOptions& options, std::string& error);
    /// The --help text.
    static std::string usageText(const std::string& program);
};

}  // namespace deeplight
