/*
 * Loads templates by name through a cache: a hit returns at once, while a miss checks the name,
 * then reads and parses the file.
 */
#include "platform/content/TemplateLibrary.h"

#include "platform/JsonText.h"

namespace deeplight {

std::shared_ptr<const TemplateFile> TemplateLibrary::find(std::string_view name, std::string& error) {
    if (auto it = cache_.find(name); it != cache_.end()) return it->second;
    // Must come before the name is made into a path. Cached names passed this test when they were
    // first loaded.
    if (!ContentPaths::isSafeName(name)) {
        error = "'" + std::string(name) + "' is not a usable template name (letters, digits, '_', '-', '.', '/')";
        return nullptr;
    }
    const auto path = paths_.templateFile(name);
    auto file = std::make_shared<TemplateFile>();
    file->name = std::string(name);
    file->shownFile = paths_.display(path);
    if (!files_.exists(path)) {
        error = "no template named '" + file->name + "' (no file " + file->shownFile + ")";
        return nullptr;
    }
    std::string text;
    if (!files_.read(path, text, error) || !parseJsonText(text, file->shownFile, file->root, error)) return nullptr;
    if (!file->root.is_object()) {
        error = file->shownFile + ": a template file holds one object, { \"name\": ..., \"components\": [...] }";
        return nullptr;
    }
    // Reached only on success, so a failed template is tried again next time. Ownership is shared,
    // so clear() does not destroy a template still held by a caller.
    cache_.emplace(file->name, file);
    return file;
}

}  // namespace deeplight
