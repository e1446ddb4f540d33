/*
 * Loads the nine language catalogs and caches one set per content folder. forContent() compares
 * the files' current write times with those stored beside the set and calls read() again when any
 * differ.
 */
#include "dialogue/Translations.h"

#include <filesystem>
#include <map>
#include <memory>

namespace deeplight {

namespace {

// When each file was last written, so that an edited file is read again
// (a translator sees the change when the scene is reloaded).
std::vector<std::filesystem::file_time_type> writeTimes(const std::string& localeDir) {
    std::vector<std::filesystem::file_time_type> times;
    for (std::string_view code : Translations::kCodes) {
        std::error_code ec;
        // With an error code, a missing file yields the minimum time instead of throwing, so
        // creating the file later counts as a change.
        times.push_back(std::filesystem::last_write_time(localeDir + "/" + std::string(code) + ".po", ec));
    }
    return times;
}

}  // namespace

const Translations& Translations::forContent(const std::string& contentDir) {
    struct Cached {
        std::unique_ptr<Translations> texts;
        std::vector<std::filesystem::file_time_type> times;
    };
    static std::map<std::string, Cached, std::less<>> cache;
    const std::string localeDir = contentDir + "/locale";
    // Taken before reading, so a file saved during the read shows a different time on the next
    // call.
    auto times = writeTimes(localeDir);
    Cached& entry = cache[contentDir];
    if (!entry.texts || entry.times != times) {
        // Replacing the set destroys the old one, along with every reference and view into it.
        entry.texts = std::make_unique<Translations>(read(localeDir));
        entry.times = std::move(times);
    }
    return *entry.texts;
}

Translations Translations::read(const std::string& localeDir) {
    Translations all;
    for (int i = 0; i < kLanguages; ++i) {
        std::string error;
        auto catalog = TextCatalog::readPo(localeDir + "/" + std::string(kCodes[i]) + ".po", error);
        // A failed file leaves its slot empty, so the other languages keep their numbers.
        if (catalog) all.catalogs_[i] = std::move(*catalog);
        else all.problems_.push_back(error);
    }
    return all;
}

const TextCatalog& Translations::language(int number) const {
    // Number 1 maps to index 0; 0 and 10 both give the empty none_.
    return number >= 1 && number <= kLanguages ? catalogs_[number - 1] : none_;
}

void Translations::setLanguage(int number, TextCatalog catalog) {
    if (number >= 1 && number <= kLanguages) catalogs_[number - 1] = std::move(catalog);
}

}  // namespace deeplight
