#pragma once
// The nine catalogs of the game's texts (content/locale/<code>.po), by
// language number: 1 English, 2 Polish, 3 Russian, 4 Portuguese, 5 French,
// 6 Italian, 7 Chinese, 8 Japanese, 9 Korean. Read once per content folder
// and kept, like the pictures, until a file changes.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "dialogue/TextCatalog.h"

namespace deeplight {

class Translations {
public:
    static constexpr int kLanguages = 9;
    /// File names of the languages, in the order of their numbers.
    static constexpr std::array<std::string_view, kLanguages> kCodes = {"en", "pl", "ru", "pt", "fr",
                                                                         "it", "zh", "ja", "ko"};

    /// The catalogs under `contentDir`/locale, read on the first call for that
    /// folder and again when a file has changed since; a file that cannot be
    /// read leaves its language empty and is named in problems(). The
    /// reference holds until the next call.
    static const Translations& forContent(const std::string& contentDir);
    /// Reads the catalogs of a folder now (no caching).
    static Translations read(const std::string& localeDir);

    /// The catalog of a language number; an empty one outside 1 … 9.
    const TextCatalog& language(int number) const;
    /// The text of `id` in a language ("" when it has none).
    std::string_view text(int number, std::string_view id) const { return language(number).text(id); }
    /// One line per file that could not be read.
    const std::vector<std::string>& problems() const { return problems_; }

    /// A set built in code (tests): the catalog of language `number` replaced.
    void setLanguage(int number, TextCatalog catalog);

private:
    std::array<TextCatalog, kLanguages> catalogs_;
    TextCatalog none_;
    std::vector<std::string> problems_;
};

}  // namespace deeplight
