// The PO files: every language has every text, none empty or fuzzy, and a
// damaged file is refused with its name and line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "dialogue/Translations.h"
#include "support/ShippedContent.h"

namespace deeplight::test {
namespace {

TEST(Translations, EveryLanguageHasEveryTextAndNoneIsEmptyOrFuzzy) {
    const Translations all = Translations::read(kShippedContent + "/locale");
    ASSERT_TRUE(all.problems().empty()) << all.problems().front();
    const auto& english = all.language(1).entries();
    ASSERT_GT(english.size(), 100u);
    for (int language = 2; language <= Translations::kLanguages; ++language) {
        SCOPED_TRACE(Translations::kCodes[language - 1]);
        const TextCatalog& catalog = all.language(language);
        // Empty and fuzzy entries are left out when read, so they show up as missing.
        for (const auto& [id, text] : english) EXPECT_TRUE(catalog.has(id)) << "no translation of " << id;
        for (const auto& [id, text] : catalog.entries()) EXPECT_TRUE(all.language(1).has(id)) << id << " has no English";
    }
    EXPECT_TRUE(all.language(0).entries().empty());
    EXPECT_TRUE(all.language(10).entries().empty());
}

TEST(Translations, ADamagedOrMissingFileIsNamedAndItsLanguageLeftEmpty) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / "deeplight_locale_test";
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "en.po") << "msgctxt \"a\"\nmsgid \"A\"\nmsgstr \"A\"\n";
    std::ofstream(dir / "pl.po") << "msgctxt \"a\"\nmsgid \"A\"\nmsgstr \"unterminated\n";
    const Translations all = Translations::read(dir.string());
    EXPECT_EQ(all.text(1, "a"), "A");
    EXPECT_EQ(all.text(2, "a"), "");
    ASSERT_EQ(all.problems().size(), 8u) << "pl.po damaged, ru … ko missing";
    EXPECT_NE(all.problems()[0].find("pl.po"), std::string::npos) << all.problems()[0];
    EXPECT_NE(all.problems()[1].find("ru.po"), std::string::npos) << all.problems()[1];
    fs::remove_all(dir);
}

}  // namespace
}  // namespace deeplight::test
