/*
 * Turns Tiled's XML maps, tilesets and templates into JSON with the keys that the JSON readers,
 * such as TiledTileset::read, look up. parseTiledXml parses the text with pugixml and hands the
 * root element to an XmlReader, which walks down the tree; each method fills the Json its caller
 * passes, and the caller moves the result into its own. Missing attributes give no key, so
 * defaults are left to whoever reads the JSON. Base64 tile data is passed on undecoded, while CSV
 * and <tile> lists become arrays of ids. The first failure leaves its message in the reader and
 * unwinds to parseTiledXml, which puts the file name before it.
 */
#include "platform/content/TiledXml.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

namespace deeplight::tiled {

namespace {

using Json = nlohmann::json;
using pugi::xml_node;

/// Most ids one CSV text may hold: more than any map the loader accepts.
constexpr std::size_t kMaxCsvIds = std::size_t(1) << 24;

/// Converts one XML document. Each read that can fail sets `what` and
/// returns false; the first fault ends the conversion.
class XmlReader {
public:
    bool convert(const xml_node& root, Json& out);
    std::string what;

private:
    // Returns false so that a reader can stop and report in one statement, `return fail(...)`.
    bool fail(std::string message) {
        what = std::move(message);
        return false;
    }
    static std::string where(const xml_node& node) { return "<" + std::string(node.name()) + ">"; }

    // Attributes, carried over only when present.
    bool text(const xml_node& n, const char* attr, Json& out, const char* key = nullptr);
    bool integer(const xml_node& n, const char* attr, Json& out, const char* key = nullptr);
    bool number(const xml_node& n, const char* attr, Json& out, const char* key = nullptr);
    bool flag(const xml_node& n, const char* attr, Json& out, const char* key = nullptr);
    bool wholeNumber(const xml_node& n, std::string_view value, const char* attr, long long& out);

    bool map(const xml_node& n, Json& out);
    bool tileset(const xml_node& n, Json& out, bool standalone);
    bool tile(const xml_node& n, Json& out);
    bool image(const xml_node& n, Json& owner);
    bool layers(const xml_node& parent, Json& out, int depth);
    bool layerCommon(const xml_node& n, Json& out, const char* type);
    bool tileLayer(const xml_node& n, Json& out);
    bool tileData(const xml_node& data, Json& owner);
    bool csv(std::string_view text, Json& out);
    bool objectGroup(const xml_node& n, Json& out);
    bool object(const xml_node& n, Json& out);
    bool points(const xml_node& n, Json& out);
    bool properties(const xml_node& owner, Json& out, int depth);
    bool property(const xml_node& p, Json& out, int depth);
    bool templateFile(const xml_node& n, Json& out);
};

// Copies the text unchecked and cannot fail, which is why callers ignore the result. `key` renames
// the entry where XML and JSON differ: an image's "source" becomes "image".
bool XmlReader::text(const xml_node& n, const char* attr, Json& out, const char* key) {
    if (auto a = n.attribute(attr)) out[key ? key : attr] = a.value();
    return true;
}

// Accepts the value only if strtoll used all of it, so "12px" fails. The empty text needs its own
// test, because strtoll would give 0 with nothing left over. `attr` serves only the message.
bool XmlReader::wholeNumber(const xml_node& n, std::string_view value, const char* attr, long long& out) {
    const std::string v(value);
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so a stale ERANGE would
    // reject a good number.
    errno = 0;
    out = std::strtoll(v.c_str(), &end, 10);
    if (v.empty() || *end != '\0' || errno == ERANGE)
        return fail("attribute '" + std::string(attr) + "' of " + where(n) + " expected a whole number, got '" + v +
                    "'");
    return true;
}

bool XmlReader::integer(const xml_node& n, const char* attr, Json& out, const char* key) {
    auto a = n.attribute(attr);
    if (!a) return true;
    long long v = 0;
    if (!wholeNumber(n, a.value(), attr, v)) return false;
    out[key ? key : attr] = v;
    return true;
}

bool XmlReader::number(const xml_node& n, const char* attr, Json& out, const char* key) {
    auto a = n.attribute(attr);
    if (!a) return true;
    const std::string v = a.value();
    char* end = nullptr;
    const double d = std::strtod(v.c_str(), &end);
    // strtod also reads "inf" and "nan" and gives infinity for a number too large, none of which
    // JSON can hold, hence the finite test.
    if (v.empty() || *end != '\0' || !std::isfinite(d))
        return fail("attribute '" + std::string(attr) + "' of " + where(n) + " expected a number, got '" + v + "'");
    out[key ? key : attr] = d;
    return true;
}

// Both spellings, 0/1 and true/false, become a JSON boolean; other text, "True" included, is an
// error and not taken as false.
bool XmlReader::flag(const xml_node& n, const char* attr, Json& out, const char* key) {
    auto a = n.attribute(attr);
    if (!a) return true;
    const std::string_view v = a.value();
    if (v != "0" && v != "1" && v != "true" && v != "false")
        return fail("attribute '" + std::string(attr) + "' of " + where(n) + " expected 0 or 1, got '" +
                    std::string(v) + "'");
    out[key ? key : attr] = v == "1" || v == "true";
    return true;
}

// Picks the reader by the root element's name, so the file's extension plays no part here.
bool XmlReader::convert(const xml_node& root, Json& out) {
    const std::string_view name = root.name();
    if (name == "map") return map(root, out);
    if (name == "tileset") return tileset(root, out, true);
    if (name == "template") return templateFile(root, out);
    return fail("not a Tiled map, tileset or template (the document is <" + std::string(name) + ">)");
}

bool XmlReader::map(const xml_node& n, Json& out) {
    out = Json::object();
    out["type"] = "map";
    for (const char* a : {"version", "tiledversion", "class", "orientation", "renderorder", "staggeraxis",
                          "staggerindex", "backgroundcolor"}) {
        text(n, a, out);
    }
    for (const char* a : {"width", "height", "tilewidth", "tileheight", "hexsidelength", "nextlayerid",
                          "nextobjectid", "compressionlevel"}) {
        if (!integer(n, a, out)) return false;
    }
    if (!number(n, "parallaxoriginx", out) || !number(n, "parallaxoriginy", out) || !flag(n, "infinite", out) ||
        !properties(n, out, 0)) {
        return false;
    }
    Json sets = Json::array();
    // Tilesets keep the order of the document, and an embedded one is converted in full by the
    // same method that reads a standalone file.
    for (xml_node t : n.children("tileset")) {
        Json set;
        if (!tileset(t, set, false)) return false;
        sets.push_back(std::move(set));
    }
    out["tilesets"] = std::move(sets);
    Json list = Json::array();
    if (!layers(n, list, 0)) return false;
    out["layers"] = std::move(list);
    return true;
}

// `standalone` only adds the type and version keys that mark a file of its own. An entry of a map
// or template goes without them but usually has a firstgid.
bool XmlReader::tileset(const xml_node& n, Json& out, bool standalone) {
    out = Json::object();
    if (standalone) {
        out["type"] = "tileset";
        text(n, "version", out);
        text(n, "tiledversion", out);
    }
    if (!integer(n, "firstgid", out)) return false;
    if (n.attribute("source")) {  // an external tileset: the entry only points at it
        text(n, "source", out);
        return true;
    }
    for (const char* a : {"name", "class", "objectalignment", "tilerendersize", "fillmode"}) text(n, a, out);
    for (const char* a : {"tilewidth", "tileheight", "spacing", "margin", "tilecount", "columns"}) {
        if (!integer(n, a, out)) return false;
    }
    if (xml_node offset = n.child("tileoffset")) {
        Json o = Json::object();
        if (!integer(offset, "x", o) || !integer(offset, "y", o)) return false;
        out["tileoffset"] = std::move(o);
    }
    if (!properties(n, out, 0)) return false;
    // A tileset without an <image> of its own gets no "image" key, which is how TiledTileset
    // recognizes an image collection; the pictures then come from its tiles.
    if (xml_node img = n.child("image"); img && !image(img, out)) return false;
    Json tiles = Json::array();
    for (xml_node t : n.children("tile")) {
        Json entry;
        if (!tile(t, entry)) return false;
        tiles.push_back(std::move(entry));
    }
    // The key is left out when there are no entries; TiledTileset::readTiles takes a missing list
    // as nothing to read.
    if (!tiles.empty()) out["tiles"] = std::move(tiles);
    return true;
}

bool XmlReader::tile(const xml_node& n, Json& out) {
    out = Json::object();
    if (!integer(n, "id", out) || !number(n, "probability", out)) return false;
    text(n, "type", out);
    text(n, "class", out);
    if (!properties(n, out, 0)) return false;
    if (xml_node img = n.child("image"); img && !image(img, out)) return false;
    // Collision shapes are stored as an object layer, so objectGroup reads them too. Without this
    // element no "objectgroup" key may appear, because TiledTileset takes its mere presence as a
    // custom shape.
    if (xml_node group = n.child("objectgroup")) {
        Json shapes;
        if (!objectGroup(group, shapes)) return false;
        out["objectgroup"] = std::move(shapes);
    }
    if (xml_node animation = n.child("animation")) {
        Json frames = Json::array();
        for (xml_node f : animation.children("frame")) {
            Json frame = Json::object();
            if (!integer(f, "tileid", frame) || !integer(f, "duration", frame)) return false;
            frames.push_back(std::move(frame));
        }
        out["animation"] = std::move(frames);
    }
    return true;
}

// Writes into the owner and not into an object of its own, since the JSON form keeps the picture's
// path and size beside the owner's other keys: width="64" becomes "imagewidth": 64.
bool XmlReader::image(const xml_node& n, Json& owner) {
    text(n, "source", owner, "image");
    text(n, "trans", owner, "transparentcolor");
    return integer(n, "width", owner, "imagewidth") && integer(n, "height", owner, "imageheight");
}

// Walks all children in document order, not one kind at a time, because the order of the layers is
// their drawing order. Groups call it again one level deeper, and the depth limit keeps a deeply
// nested document from using up the stack.
bool XmlReader::layers(const xml_node& parent, Json& out, int depth) {
    if (depth > kMaxXmlNesting) return fail("group layers nested too deep");
    for (xml_node child : parent.children()) {
        const std::string_view name = child.name();
        Json layer;
        bool ok = true;
        if (name == "layer") {
            ok = tileLayer(child, layer);
        } else if (name == "objectgroup") {
            ok = objectGroup(child, layer);
        } else if (name == "imagelayer") {
            ok = layerCommon(child, layer, "imagelayer") && flag(child, "repeatx", layer) &&
                 flag(child, "repeaty", layer);
            // `ok` has to be tested here: image() would otherwise overwrite an earlier failure
            // with true, and a half-read layer would be kept.
            if (xml_node img = child.child("image"); ok && img) ok = image(img, layer);
        } else if (name == "group") {
            Json inner = Json::array();
            ok = layerCommon(child, layer, "group") && layers(child, inner, depth + 1);
            layer["layers"] = std::move(inner);
        } else {
            continue;  // properties, tilesets, editor settings: read elsewhere or not needed
        }
        if (!ok) return false;
        out.push_back(std::move(layer));
    }
    return true;
}

// Starts `out` afresh, so it must run before anything else is written to the layer; a later call
// would wipe those keys.
bool XmlReader::layerCommon(const xml_node& n, Json& out, const char* type) {
    out = Json::object();
    out["type"] = type;
    text(n, "name", out);
    text(n, "class", out);
    text(n, "tintcolor", out);
    for (const char* a : {"id", "x", "y", "width", "height"}) {
        if (!integer(n, a, out)) return false;
    }
    for (const char* a : {"opacity", "offsetx", "offsety", "parallaxx", "parallaxy"}) {
        if (!number(n, a, out)) return false;
    }
    return flag(n, "visible", out) && flag(n, "locked", out) && properties(n, out, 0);
}

bool XmlReader::tileLayer(const xml_node& n, Json& out) {
    if (!layerCommon(n, out, "tilelayer")) return false;
    xml_node data = n.child("data");
    // A layer without data is an error and not an empty layer.
    if (!data) return fail("the tile layer '" + std::string(n.attribute("name").value()) + "' has no <data>");
    return tileData(data, out);
}

// The encoding and compression stand on <data> and hold for all its chunks, so they are read once.
// Only "base64" is written to the JSON, as the other two forms end up as plain arrays of ids.
// Compressed data is not unpacked here; its kind is only noted for the decoder.
bool XmlReader::tileData(const xml_node& data, Json& owner) {
    const std::string_view encoding = data.attribute("encoding").value();
    const std::string_view compression = data.attribute("compression").value();
    if (!encoding.empty() && encoding != "csv" && encoding != "base64")
        return fail("tile data encoded as '" + std::string(encoding) + "' is not read (CSV and Base64 are)");
    if (encoding == "base64") owner["encoding"] = "base64";
    if (!compression.empty()) owner["compression"] = compression;
    // One reading of one block of ids (the layer's data or one chunk's).
    auto block = [&](const xml_node& holder, Json& into) {
        if (encoding == "csv") return csv(holder.child_value(), into["data"]);
        if (encoding == "base64") {
            std::string_view t = holder.child_value();
            const auto first = t.find_first_not_of(" \t\r\n");
            const auto last = t.find_last_not_of(" \t\r\n");
            // Indented XML puts line breaks and spaces around the Base64 text, and these are cut
            // off. For a line break, two spaces, "abcd" and a line break, first is 3 and last is
            // 6, so four characters from index 3 remain. Text of blanks alone gives an empty
            // string.
            into["data"] = first == std::string_view::npos ? std::string() : std::string(t.substr(first, last - first + 1));
            return true;
        }
        Json ids = Json::array();  // the oldest form: one <tile gid="..."/> per cell
        for (xml_node t : holder.children("tile")) {
            // A <tile> without a gid is an empty cell. It must still add a 0, or the cells after
            // it would shift by one.
            long long gid = 0;
            if (auto a = t.attribute("gid"); a && !wholeNumber(t, a.value(), "gid", gid)) return false;
            // Ids may use all 32 bits, because Tiled keeps the flip flags in the highest ones. The
            // test comes before the cast, which would turn -1 into a huge number.
            if (gid < 0 || gid > 0xffffffffll) return fail("a <tile> of the layer has the id " + std::to_string(gid));
            ids.push_back(std::uint64_t(gid));
            if (ids.size() > kMaxCsvIds) return fail("the tile layer holds too many tiles");
        }
        into["data"] = std::move(ids);
        return true;
    };
    // Infinite maps split a layer into chunks, each with its own position, size and data. The
    // layer then gets "chunks" and no "data" of its own.
    if (!data.child("chunk")) return block(data, owner);
    Json chunks = Json::array();
    for (xml_node c : data.children("chunk")) {
        Json chunk = Json::object();
        for (const char* a : {"x", "y", "width", "height"}) {
            if (!integer(c, a, chunk)) return false;
        }
        if (!block(c, chunk)) return false;
        chunks.push_back(std::move(chunk));
    }
    owner["chunks"] = std::move(chunks);
    return true;
}

// Reads ids separated by commas, with blanks and line breaks allowed around them. A comma at the
// very end is accepted, since the loop then finds nothing more to read. "1,,2" and "1 2" both fail
// at character 2: the first has no digits there, the second has a digit where a comma is due.
bool XmlReader::csv(std::string_view text, Json& out) {
    out = Json::array();
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\n' || text[i] == '\r' || text[i] == '\t')) ++i;
        if (i == text.size()) break;
        std::uint64_t v = 0;
        std::size_t digits = 0;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            v = v * 10 + std::uint64_t(text[i] - '0');
            // Tested after each digit, so v is at most 4294967295 before the next multiplication
            // by 10 and cannot overflow 64 bits.
            if (v > 0xffffffffull) return fail("a tile id of the layer's CSV data is too large");
            ++i;
            ++digits;
        }
        while (i < text.size() && (text[i] == ' ' || text[i] == '\n' || text[i] == '\r' || text[i] == '\t')) ++i;
        if (digits == 0 || (i < text.size() && text[i] != ','))
            return fail("the layer's CSV data holds something other than tile ids at character " + std::to_string(i));
        out.push_back(v);
        if (out.size() > kMaxCsvIds) return fail("the tile layer holds too many tiles");
        if (i < text.size()) ++i;  // the comma
    }
    return true;
}

// Serves both object layers and the collision shapes of a tile. "objects" is written even when
// empty, because TiledTileset rejects a group without that list.
bool XmlReader::objectGroup(const xml_node& n, Json& out) {
    if (!layerCommon(n, out, "objectgroup")) return false;
    text(n, "color", out);
    text(n, "draworder", out);
    Json objects = Json::array();
    for (xml_node o : n.children("object")) {
        Json obj;
        if (!object(o, obj)) return false;
        objects.push_back(std::move(obj));
    }
    out["objects"] = std::move(objects);
    return true;
}

bool XmlReader::object(const xml_node& n, Json& out) {
    out = Json::object();
    for (const char* a : {"name", "type", "class", "template"}) text(n, a, out);
    // A flipped tile object has a gid above the range of a signed 32-bit int: tile 1 mirrored
    // horizontally is 2147483649. It is kept whole, flags included.
    if (!integer(n, "id", out) || !integer(n, "gid", out)) return false;
    for (const char* a : {"x", "y", "width", "height", "rotation"}) {
        if (!number(n, a, out)) return false;
    }
    if (!flag(n, "visible", out) || !properties(n, out, 0)) return false;
    // XML marks these shapes with an empty child element, JSON with a boolean; the size stays in
    // the object's width and height.
    if (n.child("ellipse")) out["ellipse"] = true;
    if (n.child("point")) out["point"] = true;
    // The test of p must come first: out["polygon"] creates the key, and readTileShape takes any
    // object with that key for a polygon.
    if (xml_node p = n.child("polygon"); p && !points(p, out["polygon"])) return false;
    if (xml_node p = n.child("polyline"); p && !points(p, out["polyline"])) return false;
    if (xml_node t = n.child("text")) {
        Json label = Json::object();
        label["text"] = t.child_value();
        for (const char* a : {"fontfamily", "color", "halign", "valign"}) text(t, a, label);
        if (!integer(t, "pixelsize", label)) return false;
        for (const char* a : {"wrap", "bold", "italic", "underline", "strikeout", "kerning"}) {
            if (!flag(t, a, label)) return false;
        }
        out["text"] = std::move(label);
    }
    return true;
}

// Splits "0,0 16,0 16,8" into three objects with x and y. Each strtod call moves p past one
// number, and the comma must follow x directly. A missing attribute gives an empty list; the
// number of points is left to the reader of the JSON, such as readPoints for tile shapes.
bool XmlReader::points(const xml_node& n, Json& out) {
    out = Json::array();
    const std::string list = n.attribute("points").value();
    const char* p = list.c_str();
    while (*p) {
        while (*p == ' ') ++p;
        if (!*p) break;
        char* end = nullptr;
        const double x = std::strtod(p, &end);
        if (end == p || *end != ',') return fail("the points of " + where(n) + " are written 'x,y x,y ...'");
        p = end + 1;
        const double y = std::strtod(p, &end);
        if (end == p || !std::isfinite(x) || !std::isfinite(y))
            return fail("the points of " + where(n) + " are written 'x,y x,y ...'");
        p = end;
        out.push_back(Json{{"x", x}, {"y", y}});
    }
    return true;
}

// Owners start at depth 0. Only a property of type class goes deeper, through property(), and the
// limit bounds that mutual recursion. An owner without <properties> gets no key.
bool XmlReader::properties(const xml_node& owner, Json& out, int depth) {
    xml_node list = owner.child("properties");
    if (!list) return true;
    if (depth > kMaxXmlNesting) return fail("class properties nested too deep");
    Json props = Json::array();
    for (xml_node p : list.children("property")) {
        Json prop;
        if (!property(p, prop, depth)) return false;
        props.push_back(std::move(prop));
    }
    out["properties"] = std::move(props);
    return true;
}

bool XmlReader::property(const xml_node& p, Json& out, int depth) {
    const std::string name = p.attribute("name").value();
    // Tiled leaves the type out for strings, so a missing one means "string".
    const std::string type = p.attribute("type") ? p.attribute("type").value() : "string";
    out = Json{{"name", name}, {"type", type}};
    if (auto custom = p.attribute("propertytype")) out["propertytype"] = custom.value();
    // A long string is written as the element's text instead of an attribute.
    const std::string value = p.attribute("value") ? p.attribute("value").value() : p.child_value();
    auto bad = [&](const char* expected) {
        return fail("property '" + name + "' of type " + type + " expected " + expected + ", got '" + value + "'");
    };
    // Colors and file paths stay as text; "type" still tells them apart from plain strings.
    if (type == "string" || type == "color" || type == "file") {
        out["value"] = value;
    } else if (type == "int" || type == "object") {
        long long v = 0;
        char* end = nullptr;
        errno = 0;
        v = std::strtoll(value.c_str(), &end, 10);
        if (value.empty() || *end != '\0' || errno == ERANGE) return bad("a whole number");
        out["value"] = v;
    } else if (type == "float") {
        char* end = nullptr;
        const double d = std::strtod(value.c_str(), &end);
        if (value.empty() || *end != '\0' || !std::isfinite(d)) return bad("a number");
        out["value"] = d;
    } else if (type == "bool") {
        if (value != "true" && value != "false") return bad("true or false");
        out["value"] = value == "true";
    } else if (type == "class") {
        Json members;
        if (!properties(p, members, depth + 1)) return false;
        Json fields = Json::object();
        // Members are read as an ordinary property list and then flattened to name and value: a
        // float "speed" of 2.5 becomes {"speed": 2.5}. Their types are dropped on the way, and a
        // repeated name keeps its last value. m["value"] is present because each branch of
        // property() that succeeds sets it.
        if (members.contains("properties")) {
            for (const Json& m : members["properties"]) fields[m["name"].get<std::string>()] = m["value"];
        }
        out["value"] = std::move(fields);
    } else {
        return fail("property '" + name + "' has the unknown type '" + type + "'");
    }
    return true;
}

// The tileset is optional, since only a tile object needs one, and is read like a map's entry to
// keep the firstgid that the object's gid counts from. The object itself is required.
bool XmlReader::templateFile(const xml_node& n, Json& out) {
    out = Json{{"type", "template"}};
    if (xml_node set = n.child("tileset")) {
        Json entry;
        if (!tileset(set, entry, false)) return false;
        out["tileset"] = std::move(entry);
    }
    xml_node obj = n.child("object");
    if (!obj) return fail("the template has no <object>");
    Json o;
    if (!object(obj, o)) return false;
    out["object"] = std::move(o);
    return true;
}

int lineOf(std::string_view text, std::ptrdiff_t offset) {
    const auto end = text.begin() + std::clamp<std::ptrdiff_t>(offset, 0, std::ptrdiff_t(text.size()));
    return 1 + int(std::count(text.begin(), end, '\n'));
}

}  // namespace

bool parseTiledXml(std::string_view text, const std::string& shownFile, Json& out, std::string& error) {
    pugi::xml_document doc;
    // load_buffer parses a copy of its own, so `text` stays unchanged and lineOf can count its
    // line breaks afterwards.
    const pugi::xml_parse_result parsed =
        doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!parsed) {
        error = shownFile + ":" + std::to_string(lineOf(text, parsed.offset)) + ": malformed XML: " +
                parsed.description();
        return false;
    }
    XmlReader reader;
    // On failure `out` may already hold part of the document, so callers must go by the return
    // value.
    if (!reader.convert(doc.document_element(), out)) {
        error = shownFile + ": " + reader.what;
        return false;
    }
    return true;
}

// Expects the extension with its dot and in lower case: ".tmx" matches, "tmx" and ".TMX" do not.
bool isTiledXmlFile(std::string_view extension) {
    return extension == ".tmx" || extension == ".tsx" || extension == ".tx";
}

}  // namespace deeplight::tiled
