#include "dialogue/Translations.h"

#include <map>
#include <memory>

namespace deeplight {

const Translations& Translations::forContent(const std::string& contentDir) {
    static std::map<std::string, std::unique_ptr<Translations>, std::less<>> cache;
    auto found = cache.find(contentDir);
    if (found == cache.end()) {
        found = cache.emplace(contentDir, std::make_unique<Translations>(read(contentDir + "/locale"))).first;
    }
    return *found->second;
}

Translations Translations::read(const std::string& localeDir) {
    Translations all;
    for (int i = 0; i < kLanguages; ++i) {
        std::string error;
        auto catalog = TextCatalog::readPo(localeDir + "/" + std::string(kCodes[i]) + ".po", error);
        if (catalog) all.catalogs_[i] = std::move(*catalog);
        else all.problems_.push_back(error);
    }
    return all;
}

const TextCatalog& Translations::language(int number) const {
    return number >= 1 && number <= kLanguages ? catalogs_[number - 1] : none_;
}

void Translations::setLanguage(int number, TextCatalog catalog) {
    if (number >= 1 && number <= kLanguages) catalogs_[number - 1] = std::move(catalog);
}

}  // namespace deeplight
