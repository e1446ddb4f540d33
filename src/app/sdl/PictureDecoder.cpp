/*
 * Moves each file from a queue through the worker to a finished list, where the owner collects it
 * by name or in bulk. One mutex guards the queue, the set of names asked for, the name being
 * decoded and the results; one condition variable reports changes to them. Decoding itself runs
 * unlocked, so requests need not wait for it.
 */
#include "app/sdl/PictureDecoder.h"

#include <SDL_image.h>

#include <algorithm>
#include <optional>
#include <utility>

#include "app/sdl/PngHeader.h"

namespace deeplight {

PictureDecoder::~PictureDecoder() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        // Dropping the queue leaves at most the current decode to wait for. The join must come
        // before the results are freed, as that decode still adds one.
        queue_.clear();
    }
    changed_.notify_all();
    if (worker_.joinable()) worker_.join();
    for (auto& [file, p] : finished_)
        if (p.surface) SDL_FreeSurface(p.surface);
}

PictureDecoder::Picture PictureDecoder::decode(const std::string& file, Uint32 format) {
    Picture p;
    p.file = file;
    const std::optional<PngSize> size = readPngSize(file, p.problem);
    if (size) p.problem = pictureSizeProblem(*size);
    // Either check fills the problem text, so a file with a bad header or too large a size never
    // reaches IMG_Load.
    if (!p.problem.empty()) return p;
    p.surface = IMG_Load(file.c_str());
    if (!p.surface) {
        p.problem = IMG_GetError();
    } else if (format != 0 && p.surface->format->format != format) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(p.surface, format, 0);
        // Unconvertible: the texture converts it, only slower.
        if (converted) std::swap(p.surface, converted);
        // After the swap this frees the original; if conversion failed it is null, which SDL
        // accepts.
        SDL_FreeSurface(converted);
    }
    return p;
}

void PictureDecoder::startWorker() {
    if (!worker_.joinable()) worker_ = std::thread([this] { run(); });
}

void PictureDecoder::request(const std::string& file) {
    {
        std::lock_guard lock(mutex_);
        // The insert doubles as the duplicate test. A taken file leaves the set, so it can be
        // requested again.
        if (stopping_ || !asked_.insert(file).second) return;
        queue_.push_back(file);
        startWorker();
    }
    changed_.notify_all();
}

bool PictureDecoder::has(const std::string& file) {
    std::lock_guard lock(mutex_);
    return asked_.count(file) != 0;
}

bool PictureDecoder::take(const std::string& file, Picture& out) {
    std::unique_lock lock(mutex_);
    if (!asked_.count(file)) return false;
    if (const auto q = std::find(queue_.begin(), queue_.end(), file); q != queue_.end()) {
        queue_.erase(q);
        asked_.erase(file);
        return false;
    }
    // The wait releases the mutex, letting the worker store its result and clear the name.
    changed_.wait(lock, [&] { return decoding_ != file; });
    const auto it = finished_.find(file);
    if (it == finished_.end()) return false;
    out = std::move(it->second);
    finished_.erase(it);
    // Both containers must lose the entry, or takeFinished would hand out an empty picture for it.
    finishOrder_.erase(std::find(finishOrder_.begin(), finishOrder_.end(), file));
    asked_.erase(file);
    return true;
}

std::vector<PictureDecoder::Picture> PictureDecoder::takeFinished() {
    std::vector<Picture> out;
    std::lock_guard lock(mutex_);
    for (const std::string& file : finishOrder_) {
        out.push_back(std::move(finished_[file]));
        finished_.erase(file);
        asked_.erase(file);
    }
    finishOrder_.clear();
    return out;
}

void PictureDecoder::waitIdle() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return queue_.empty() && decoding_.empty(); });
}

void PictureDecoder::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
        if (stopping_) return;
        decoding_ = queue_.front();
        queue_.pop_front();
        lock.unlock();
        // Only this thread writes the name, so it may read it here without the lock.
        Picture p = decode(decoding_, format_);
        lock.lock();
        finishOrder_.push_back(decoding_);
        finished_[decoding_] = std::move(p);
        // Cleared under the same lock that stored the result, so a waiter that wakes finds the
        // picture in place.
        decoding_.clear();
        changed_.notify_all();
    }
}

}  // namespace deeplight
