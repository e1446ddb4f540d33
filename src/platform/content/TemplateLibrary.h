#pragma once
// Templates: object trees in content/templates/NAME.json, read once and kept
// until clear() (the designer's reload clears them).
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/content/ContentFiles.h"
#include "platform/content/ContentPaths.h"

namespace deeplight {

/// One parsed template file.
struct TemplateFile {
    std::string name;       ///< "Battery", "enemies/Drone"
    std::string shownFile;  ///< "content/templates/Battery.json"
    nlohmann::json root;    ///< the root object's description
};

class TemplateLibrary {
public:
    TemplateLibrary(const ContentFiles& files, const ContentPaths& paths) : files_(files), paths_(paths) {}

    /// The named template, or nullptr with a message (missing file, bad name,
    /// malformed JSON, not an object).
    std::shared_ptr<const TemplateFile> find(std::string_view name, std::string& error);
    /// Forgets every template read so far.
    void clear() { cache_.clear(); }

private:
    const ContentFiles& files_;
    const ContentPaths& paths_;
    std::map<std::string, std::shared_ptr<const TemplateFile>, std::less<>> cache_;
};

}  // namespace deeplight
