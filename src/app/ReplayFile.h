#pragma once
// A recorded run: the scene it starts in and, for every frame, its length and
// everything the devices fed (keys, pads, pointer, fingers on the touch
// controls). Playing it back headless gives the same run, frame for frame.
//
// The file is JSON lines: a header object, then one object per frame, so a
// run cut short by a crash still leaves every frame written until then. A
// frame line with "repeat": N stands for N equal frames in a row (a written
// run, such as a level's proof, stays small).
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "app/TouchControls.h"
#include "platform/input/InputFrame.h"

namespace deeplight {

struct ReplayFrame {
    float frameSec = 0.0f;             ///< real time of the frame, as the clock was fed
    InputFrame input;                  ///< what the devices fed before it
    std::vector<TouchPoint> touches;   ///< fingers down, picture pixels
    bool operator==(const ReplayFrame&) const = default;
};

struct Replay {
    static constexpr int kVersion = 1;
    static constexpr const char* kMagic = "deeplight-replay";
    static constexpr std::size_t kMaxFrames = 60 * 60 * 60;  ///< an hour at 60 frames a second
    /// Longest line read: a frame holds a few keys and fingers, about 100 bytes.
    static constexpr std::size_t kMaxLineBytes = 64 * 1024;
    /// Largest file read: kMaxFrames frames of a busy hour fit many times over.
    static constexpr std::size_t kMaxFileBytes = 256u << 20;

    /// Most stored values a header may set, and the longest name of one.
    static constexpr std::size_t kMaxPrefs = 32;
    static constexpr std::size_t kMaxPrefName = 64;

    std::string scene;                 ///< the scene the run started in
    /// Stored whole numbers the run started with ("prefs" in the header: the
    /// level a level's run entered, its language), set before its scene opens.
    std::vector<std::pair<std::string, int>> prefs;
    std::vector<ReplayFrame> frames;

    /// Reads a replay; false with a message naming the file and the line.
    static bool load(const std::string& path, Replay& out, std::string& error);
    /// Writes the whole replay at once, a run of equal frames as one line
    /// with "repeat"; false with a message when the file cannot be written.
    bool save(const std::string& path, std::string& error) const;
};

/// Writes a replay as the run goes.
class ReplayWriter {
public:
    ReplayWriter() = default;
    ReplayWriter(const ReplayWriter&) = delete;
    ReplayWriter& operator=(const ReplayWriter&) = delete;
    ~ReplayWriter() { close(); }

    bool open(const std::string& path, const std::string& scene, std::string& error);
    void write(const ReplayFrame& frame);
    /// Flushes and closes; false when some write failed.
    bool close();
    bool isOpen() const { return file_ != nullptr; }

private:
    std::FILE* file_ = nullptr;
    bool failed_ = false;
};

}  // namespace deeplight
