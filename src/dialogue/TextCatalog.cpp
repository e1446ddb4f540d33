/*
 * Reads a PO file through libgettextpo into a map from message context to translation, and answers
 * lookups from that map. readPo() points gCurrentError at a local string for the duration of the
 * parse, and the callbacks leave the first error there.
 */
#include "dialogue/TextCatalog.h"

#include <gettext-po.h>

#include <cstdio>
#include <filesystem>

namespace deeplight {

namespace {

// libgettextpo reports through C callbacks; the first problem of a read is
// kept here (reads happen on the main thread only, one at a time).
std::string* gCurrentError = nullptr;

// Warnings are ignored, and later errors do not overwrite the first. A line of -1 means the
// position is unknown, so the message reads "file.po: text" instead of "file.po:12: text".
void recordProblem(int severity, po_message_t, const char* file, size_t line, size_t, int, const char* text) {
    if (!gCurrentError || severity == PO_SEVERITY_WARNING || !gCurrentError->empty()) return;
    *gCurrentError = std::string(file ? file : "") + (line != static_cast<size_t>(-1) ? ":" + std::to_string(line) : "") +
                     ": " + (text ? text : "unreadable entry");
}

// For problems that involve two messages, only the first one's position and text are kept.
void recordProblemPair(int severity, po_message_t m, const char* file, size_t line, size_t col, int multi,
                       const char* text, po_message_t, const char*, size_t, size_t, int, const char*) {
    recordProblem(severity, m, file, line, col, multi, text);
}

}  // namespace

std::optional<TextCatalog> TextCatalog::readPo(const std::string& path, std::string& error) {
    error.clear();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = path + ": no such translation file";
        return std::nullopt;
    }
    std::string problem;
    gCurrentError = &problem;
    const po_xerror_handler handler{recordProblem, recordProblemPair};
    po_file_t file = po_file_read(path.c_str(), &handler);
    gCurrentError = nullptr;
    // The parser can return a file even though it reported errors, so the handle is freed before
    // giving up.
    if (!file || !problem.empty()) {
        if (file) po_file_free(file);
        error = problem.empty() ? path + ": not a readable PO file" : problem;
        return std::nullopt;
    }
    TextCatalog catalog;
    po_message_iterator_t it = po_message_iterator(file, nullptr);
    while (po_message_t m = po_next_message(it)) {
        const char* context = po_message_msgctxt(m);
        const char* translation = po_message_msgstr(m);
        if (!context || po_message_is_obsolete(m) || po_message_is_fuzzy(m)) continue;  // the header has no context
        // An empty msgstr is an untranslated entry; leaving it out makes has() false for it.
        if (translation && *translation) catalog.entries_[context] = translation;
    }
    po_message_iterator_free(it);
    po_file_free(file);
    return catalog;
}

std::string_view TextCatalog::text(std::string_view id) const {
    // The map's std::less<> allows a search by string_view without building a string. The returned
    // view is valid only while the entry stays unchanged.
    const auto found = entries_.find(id);
    return found == entries_.end() ? std::string_view() : std::string_view(found->second);
}

}  // namespace deeplight
