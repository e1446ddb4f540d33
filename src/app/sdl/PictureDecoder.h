#pragma once
// Decodes PNG files into surfaces on a worker thread, ahead of their first
// draw: the loading screen asks for the next level's pictures and the level
// then only uploads them. Textures belong to the renderer's thread, so the
// worker makes surfaces only; the owner turns them into textures.
#include <SDL_surface.h>

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace deeplight {

class PictureDecoder {
public:
    /// A decoded file: a surface, or nullptr and why not.
    struct Picture {
        std::string file;
        SDL_Surface* surface = nullptr;  ///< the taker frees it
        std::string problem;             ///< why there is no surface ("" when there is)
    };

    PictureDecoder() = default;
    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;
    /// Stops the worker after the file it is decoding and frees what nobody took.
    ~PictureDecoder();

    /// The pixel format the surfaces are converted to (the renderer's own
    /// texture format, so making the texture is a plain copy); 0 keeps the
    /// file's. Set it before the first request.
    void setPixelFormat(Uint32 format) { format_ = format; }
    /// Queues a file for the worker; a file already asked for is ignored.
    void request(const std::string& file);
    /// Whether `file` was asked for and not yet taken.
    bool has(const std::string& file);
    /// The decoded `file`, waiting for the worker if it is decoding it now.
    /// A file still waiting in the queue is taken off it (false): the caller
    /// decodes it at once rather than wait behind the others.
    bool take(const std::string& file, Picture& out);
    /// Every picture decoded so far, in the order they finished.
    std::vector<Picture> takeFinished();
    /// Blocks until the queue is empty and nothing is decoding (benchmarks, tests).
    void waitIdle();

    /// Decodes one file on the calling thread: the header's size is checked
    /// first, so a file claiming a huge picture is refused before any decoding.
    static Picture decode(const std::string& file, Uint32 format = 0);
    Uint32 pixelFormat() const { return format_; }

private:
    void run();
    void startWorker();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::string> queue_;
    std::set<std::string> asked_;            // queued, decoding or finished, not yet taken
    std::string decoding_;                   // the worker's file now, "" when idle
    std::map<std::string, Picture> finished_;
    std::vector<std::string> finishOrder_;
    bool stopping_ = false;
    Uint32 format_ = 0;
    std::thread worker_;
};

}  // namespace deeplight
