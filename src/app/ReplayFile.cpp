#include "app/ReplayFile.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/JsonText.h"

namespace deeplight {
namespace {

using nlohmann::json;

json touchesToJson(const std::vector<TouchPoint>& touches) {
    json out = json::array();
    // Three values in braces become a nested array, so finger 7 at (10, 20) is written as
    // [7,10.0,20.0].
    for (const TouchPoint& t : touches) out.push_back({t.id, t.position.x, t.position.y});
    return out;
}

bool touchesFromJson(const json& j, std::vector<TouchPoint>& out, std::string& error) {
    if (!j.is_array()) {
        error = "\"touches\" must be a list of [id, x, y]";
        return false;
    }
    for (const json& t : j) {
        // The type and size are tested before any element is read, because indexing a const json
        // array past its end is undefined. The id must be an integer; the coordinates may be any
        // number.
        if (!t.is_array() || t.size() != 3 || !t[0].is_number_integer() || !t[1].is_number() || !t[2].is_number()) {
            error = "a touch must be [id, x, y], not " + describeJsonValue(t);
            return false;
        }
        out.push_back({t[0].get<std::int64_t>(), {t[1].get<float>(), t[2].get<float>()}});
    }
    return true;
}

std::string headerLine(const std::string& scene, const std::vector<std::pair<std::string, int>>& prefs = {}) {
    json header{{Replay::kMagic, Replay::kVersion}, {"scene", scene}};
    for (const auto& [key, value] : prefs) header["prefs"][key] = value;
    return header.dump();
}

bool prefsFromJson(const json& j, Replay& out, std::string& error) {
    if (!j.is_object() || j.size() > Replay::kMaxPrefs) {
        error = "\"prefs\" must be an object of at most " + std::to_string(Replay::kMaxPrefs) + " stored numbers";
        return false;
    }
    for (const auto& [key, value] : j.items()) {
        constexpr std::int64_t kMost = std::numeric_limits<int>::max(), kLeast = std::numeric_limits<int>::min();
        // is_number_integer() is also true for unsigned values, so those are tested first.
        // 3000000000 is read as unsigned and refused for being above 2147483647, while 5.0 is a
        // float and refused whatever its value.
        const bool whole = value.is_number_unsigned()  ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(kMost)
                           : value.is_number_integer() ? value.get<std::int64_t>() >= kLeast && value.get<std::int64_t>() <= kMost
                                                       : false;
        if (key.empty() || key.size() > Replay::kMaxPrefName || !whole) {
            error = "\"prefs\": each entry must be a short name and a whole number, not " + describeJsonValue(value);
            return false;
        }
        out.prefs.emplace_back(key, value.get<int>());
    }
    return true;
}

json frameToJson(const ReplayFrame& frame) {
    json j{{"dt", frame.frameSec}};
    const json input = frame.input.toJson();
    // An empty input or touch list is left out, and frameFromJson keeps the default for a missing
    // key.
    if (!input.empty()) j["input"] = input;
    if (!frame.touches.empty()) j["touches"] = touchesToJson(frame.touches);
    return j;
}

bool frameFromJson(const json& j, ReplayFrame& out, std::string& error) {
    if (!j.is_object() || !j.contains("dt") || !j["dt"].is_number()) {
        error = "a frame needs \"dt\", its length in seconds";
        return false;
    }
    out.frameSec = j["dt"].get<float>();
    // A number such as 1e300 is valid JSON but too large for a float, so the check is made on the
    // converted value. Zero passes.
    if (!std::isfinite(out.frameSec) || out.frameSec < 0.0f) {
        error = "\"dt\" must be a length of time, 0 or more";
        return false;
    }
    if (const auto it = j.find("input"); it != j.end() && !InputFrame::fromJson(*it, out.input, error)) return false;
    if (const auto it = j.find("touches"); it != j.end() && !touchesFromJson(*it, out.touches, error)) return false;
    return true;
}

/// How many times a frame line stands for its frame ("repeat", 1 when absent):
/// a whole number from 1 to what the replay may still hold.
bool repeatFromJson(const json& j, std::size_t room, std::size_t& count, std::string& error) {
    count = 1;
    const auto it = j.find("repeat");
    if (it == j.end()) return true;
    // Read as its own type: a number past the signed range is unsigned, and compared as json it would wrap.
    const bool whole = it->is_number_unsigned() ? it->get<std::uint64_t>() >= 1
                                                : it->is_number_integer() && it->get<std::int64_t>() >= 1;
    if (!whole) {
        error = "\"repeat\" must be a whole number of frames, 1 or more, not " + describeJsonValue(*it);
        return false;
    }
    const std::uint64_t n = it->is_number_unsigned() ? it->get<std::uint64_t>()
                                                     : static_cast<std::uint64_t>(it->get<std::int64_t>());
    // Compared while still 64 bits wide, so the narrowing below cannot cut a huge count down to
    // one that fits. With 215990 frames held the room is 10, and a repeat of 11 is refused.
    if (n > room) {
        error = "more frames than a replay may hold";
        return false;
    }
    count = static_cast<std::size_t>(n);
    return true;
}

/// Reads one frame line onto `frames`, as many times as it repeats.
bool readFrameLine(const json& j, std::vector<ReplayFrame>& frames, std::string& error) {
    // Needed besides the room check in repeatFromJson, which a line without "repeat" never
    // reaches. It also keeps the subtraction below from wrapping.
    if (frames.size() >= Replay::kMaxFrames) {
        error = "more frames than a replay may hold";
        return false;
    }
    ReplayFrame frame;
    std::size_t count = 1;
    if (!frameFromJson(j, frame, error) || !repeatFromJson(j, Replay::kMaxFrames - frames.size(), count, error))
        return false;
    frames.insert(frames.end(), count, frame);
    return true;
}

bool headerFromJson(const json& j, Replay& out, std::string& error) {
    if (!j.is_object() || !j.contains(Replay::kMagic)) {
        error = "not a replay (the first line must be the replay header)";
        return false;
    }
    if (j[Replay::kMagic] != Replay::kVersion) {
        error = "replay version " + describeJsonValue(j[Replay::kMagic]) + " is not " + std::to_string(Replay::kVersion);
        return false;
    }
    if (const auto it = j.find("scene"); it != j.end()) {
        if (!it->is_string()) {
            error = "\"scene\" must be a scene name";
            return false;
        }
        out.scene = it->get<std::string>();
    }
    if (const auto it = j.find("prefs"); it != j.end() && !prefsFromJson(*it, out, error)) return false;
    return true;
}

enum class LineRead { kLine, kEnd, kTooLong, kFileTooLarge };

/// Reads the next line into `line` without its break, never holding more than
/// Replay::kMaxLineBytes of it, and counting what the file has given in `total`.
LineRead readLine(std::streambuf& in, std::string& line, std::size_t& total) {
    line.clear();
    // sbumpc() gives a byte as 0 to 255, so a 0xFF byte is not taken for the end of the file.
    for (int c = in.sbumpc(); c != std::char_traits<char>::eof(); c = in.sbumpc()) {
        if (++total > Replay::kMaxFileBytes) return LineRead::kFileTooLarge;
        // Tested before the length, so a line of exactly 65536 bytes is still accepted when its
        // break follows.
        if (c == '\n') return LineRead::kLine;
        if (line.size() >= Replay::kMaxLineBytes) return LineRead::kTooLong;
        line.push_back(static_cast<char>(c));
    }
    // A last line without a break still counts as a line; a file that ends in a break gives kEnd
    // here.
    return line.empty() ? LineRead::kEnd : LineRead::kLine;
}

std::string lineProblem(LineRead read) {
    if (read == LineRead::kTooLong) return "the line is longer than " + std::to_string(Replay::kMaxLineBytes) + " bytes";
    return "the replay is larger than " + std::to_string(Replay::kMaxFileBytes >> 20) + " MiB";
}

}  // namespace

bool Replay::load(const std::string& path, Replay& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot read the replay (" + std::strerror(errno) + ")";
        return false;
    }
    // Cleared only once the file is open: a path that cannot be read leaves `out` as it was, while
    // a later failure leaves what was read up to then.
    out = Replay{};
    std::string line;
    int number = 0;
    std::size_t total = 0;
    for (LineRead read = readLine(*in.rdbuf(), line, total); read != LineRead::kEnd;
         read = readLine(*in.rdbuf(), line, total)) {
        ++number;
        if (read != LineRead::kLine) {
            error = path + ":" + std::to_string(number) + ": " + lineProblem(read);
            return false;
        }
        // Skipped after being counted, so the numbers in messages match the file's own lines.
        if (line.empty()) continue;
        json j;
        std::string why;
        bool ok = parseJson(line, j, why);
        if (!ok) why = "not JSON (" + why + ")";
        else if (number == 1) ok = headerFromJson(j, out, why);
        else ok = readFrameLine(j, out.frames, why);
        if (!ok) {
            error = path + ":" + std::to_string(number) + ": " + why;
            return false;
        }
    }
    if (number == 0) {
        error = path + ": the replay is empty";
        return false;
    }
    return true;
}

bool Replay::save(const std::string& path, std::string& error) const {
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (!file) {
        error = path + ": cannot write the replay (" + std::strerror(errno) + ")";
        return false;
    }
    bool failed = std::fprintf(file, "%s\n", headerLine(scene, prefs).c_str()) < 0;
    // Frames A A A B become two lines, A with "repeat" 3 and then B, and i moves on by the run's
    // length.
    for (std::size_t i = 0; i < frames.size();) {
        std::size_t same = 1;
        while (i + same < frames.size() && frames[i + same] == frames[i]) ++same;
        json j = frameToJson(frames[i]);
        if (same > 1) j["repeat"] = same;
        failed = std::fprintf(file, "%s\n", j.dump().c_str()) < 0 || failed;
        i += same;
    }
    // fclose() writes out what stdio still buffers, so a full disk may show only here. It stands
    // first in the expression so that an earlier failure cannot skip it and leave the file open.
    failed = std::fclose(file) != 0 || failed;
    if (failed) error = path + ": the replay could not be written completely";
    return !failed;
}

bool ReplayWriter::open(const std::string& path, const std::string& scene, std::string& error) {
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) {
        error = path + ": cannot write the replay (" + std::strerror(errno) + ")";
        return false;
    }
    // A failed header write is not reported here; it is kept in failed_ for close() to return.
    failed_ = std::fprintf(file_, "%s\n", headerLine(scene).c_str()) < 0;
    return true;
}

void ReplayWriter::write(const ReplayFrame& frame) {
    if (!file_) return;
    failed_ = std::fprintf(file_, "%s\n", frameToJson(frame).dump().c_str()) < 0 || failed_;
}

bool ReplayWriter::close() {
    // A repeated call, such as the destructor's after an explicit close(), gives the same answer
    // and touches no file.
    if (!file_) return !failed_;
    failed_ = std::fclose(file_) != 0 || failed_;
    file_ = nullptr;
    return !failed_;
}

}  // namespace deeplight
