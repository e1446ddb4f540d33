#pragma once
// One language's texts, read from its gettext PO file. Every text the game
// says has a stable id, the entry's message context ("flow/menu.new_game",
// "dialogue/level5/3"); the English source is the msgid translators see, and
// the translation is the msgstr. Fuzzy and obsolete entries count as missing.
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace deeplight {

class TextCatalog {
public:
    /// Reads a PO file; none, with `error` naming the file and the fault, when
    /// it cannot be read or parsed.
    static std::optional<TextCatalog> readPo(const std::string& path, std::string& error);

    /// The translation of `id`, or "" when the catalog has none.
    std::string_view text(std::string_view id) const;
    bool has(std::string_view id) const { return entries_.find(id) != entries_.end(); }
    /// Every id and its translation, sorted by id.
    const std::map<std::string, std::string, std::less<>>& entries() const { return entries_; }
    /// Adds or replaces one text (for catalogs built in code, such as tests').
    void set(std::string id, std::string text) { entries_[std::move(id)] = std::move(text); }

private:
    std::map<std::string, std::string, std::less<>> entries_;
};

}  // namespace deeplight
