#include "platform/content/ContentFiles.h"

#include "platform/content/TiledDocument.h"

#include <algorithm>
#include <fstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/JsonText.h"

namespace deeplight {

namespace fs = std::filesystem;

// Purely textual, so "levels/./a.tmj" and "levels/a.tmj" share an entry, while a relative and an
// absolute path to one file do not.
std::string ContentFiles::key(const fs::path& file) {
    return file.lexically_normal().generic_string();
}

void ContentFiles::setStandIn(const fs::path& file, std::string contents) {
    standIns_[key(file)] = std::move(contents);
    forgetParsed();
}

void ContentFiles::clearStandIns() {
    standIns_.clear();
    forgetParsed();
}

void ContentFiles::forgetParsed() {
    // The two maps go together: prepared_ is keyed by addresses inside documents, and its entries
    // would otherwise keep old ones alive.
    parsed_.clear();
    prepared_.clear();
}

std::shared_ptr<void> ContentFiles::prepared(const void* part) const {
    auto it = prepared_.find(part);
    return it == prepared_.end() ? nullptr : it->second.made;
}

void ContentFiles::keepPrepared(const void* part, std::shared_ptr<const nlohmann::json> doc,
                                std::shared_ptr<void> made) const {
    // Without a document to hold, the address could later belong to something else, so nothing is
    // stored.
    if (keepParsed_ && doc) prepared_[part] = {std::move(doc), std::move(made)};
}

std::shared_ptr<const nlohmann::json> ContentFiles::readJson(const fs::path& file, const std::string& shownFile,
                                                             std::string& error) const {
    std::string name = key(file);
    if (auto it = parsed_.find(name); it != parsed_.end()) return it->second;
    std::string text;
    auto doc = std::make_shared<nlohmann::json>();
    // A failure is not remembered; the next call tries the file again.
    if (!read(file, text, error) || !tiled::parseDocument(text, file, shownFile, *doc, error)) return nullptr;
    if (keepParsed_) parsed_.emplace(std::move(name), doc);
    return doc;
}

bool ContentFiles::exists(const fs::path& file) const {
    if (standIns_.find(key(file)) != standIns_.end()) return true;
    std::error_code ec;
    return fs::is_regular_file(file, ec);
}

bool ContentFiles::read(const fs::path& file, std::string& out, std::string& error) const {
    if (auto it = standIns_.find(key(file)); it != standIns_.end()) {
        out = it->second;
        return true;
    }
    const std::string shown = display_ ? display_(file) : file.lexically_normal().generic_string();
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) {
        error = shown + ": no such file";
        return false;
    }
    const std::uintmax_t size = fs::file_size(file, ec);
    // A file of exactly kMaxFileBytes still passes.
    if (ec || size > kMaxFileBytes) {
        error = shown + (ec ? ": cannot read its size" : ": file too large");
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    out.assign(static_cast<std::size_t>(size), '\0');
    // A file that shrank after its size was taken gives a short read, which fails here.
    if (!in || !in.read(out.data(), static_cast<std::streamsize>(size))) {
        error = shown + ": cannot be read";
        return false;
    }
    return true;
}

std::vector<fs::path> ContentFiles::list(const fs::path& dir, std::string_view extension) const {
    std::vector<fs::path> out;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file(ec) && it->path().extension() == extension)
            out.push_back(it->path().lexically_normal());
    }
    const fs::path normalDir(key(dir));
    for (const auto& [path, contents] : standIns_) {
        const fs::path p(path);
        if (p.parent_path() == normalDir && p.extension() == extension) out.push_back(p);
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

}  // namespace deeplight
