// The process-wide picture cache.
#include "engine/core/texture_cache.h"

#include <optional>

#include "engine/assets/asset_files.h"
#include "engine/core/image.h"
#include "engine/core/log.h"
#include "engine/core/texture.h"

namespace engine {

namespace {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kHasThreads = false;
#else
// A constant instead of a macro, so both the threaded and the unthreaded paths below are compiled
// in every build.
constexpr bool kHasThreads = true;
#endif

// Reads and decodes the picture; null with a logged reason on failure.
std::shared_ptr<Texture> decodeFile(const AssetFiles& assets, const std::string& name) {
    const std::optional<std::vector<uint8_t>> bytes = assets.read(name);
    if (!bytes) {
        logPrintf(LogPriority::Error, "engine", "texture: cannot read \"%s\"", name.c_str());
        return nullptr;
    }
    std::string why;
    std::optional<Image> image = Image::decode(bytes->data(), bytes->size(), &why);
    if (!image) {
        logPrintf(LogPriority::Error, "engine", "texture: \"%s\": %s", name.c_str(), why.c_str());
        return nullptr;
    }
    // Runs with mutex_ released by decodeOnce, so it must not touch the cache's members.
    return std::make_shared<Texture>(std::move(*image));
}

}  // namespace

TextureCache& TextureCache::shared() {
    // Never destroyed: textures may be released by holders that outlive static destruction, and
    // the worker may still be decoding when the process ends.
    static auto* cache = new TextureCache;
    return *cache;
}

std::shared_ptr<Texture> TextureCache::load(const AssetFiles& assets, const std::string& name) {
    // Resolved before the lock is taken, so the file lookup does not hold up other threads; the
    // resolved path is the key for textures_ and decoding_.
    const std::optional<std::string> path = assets.resolve(name);
    if (!path) {
        logPrintf(LogPriority::Error, "engine", "texture: cannot read \"%s\"", name.c_str());
        return nullptr;
    }
    std::unique_lock<std::mutex> lock(mutex_);
    return decodeOnce(lock, assets, name, *path, true);
}

std::shared_ptr<Texture> TextureCache::decodeOnce(std::unique_lock<std::mutex>& lock,
                                                  const AssetFiles& assets, const std::string& name,
                                                  const std::string& path, bool wait) {
    // Every wake starts the lookup again, because changed_ is shared by all paths and by the
    // worker's end. If the awaited decode failed, the path is in neither container, so the waiter
    // leaves the loop and tries the file itself.
    for (;;) {
        const auto found = textures_.find(path);
        if (found != textures_.end()) {
            return found->second;
        }
        if (decoding_.count(path) == 0) {
            break;
        }
        if (!wait) {
            return nullptr;
        }
        changed_.wait(lock);
    }
    // Claims the path before the lock is dropped; without this a second caller could start
    // decoding the same file during the gap.
    decoding_.insert(path);
    lock.unlock();
    std::shared_ptr<Texture> texture = decodeFile(assets, name);
    lock.lock();
    decoding_.erase(path);
    if (texture) {
        textures_.emplace(path, texture);
        ++counts_.pictures;
        counts_.decodedBytes += texture->image().rgba.size();
        ++generation_;
    }
    // Notified after a failure too, otherwise threads waiting on this path would sleep on.
    changed_.notify_all();
    return texture;
}

void TextureCache::decodeAhead(const AssetFiles& assets, const std::vector<std::string>& names) {
    if (!decodingAhead_) {
        return;
    }
    // One copy of the folders is shared by the whole batch, so queued jobs do not depend on the
    // caller's object staying alive.
    const auto folders = std::make_shared<const AssetFiles>(assets);
    std::unique_lock<std::mutex> lock(mutex_);
    for (const std::string& name : names) {
        queue_.emplace_back(folders, name);
    }
    // Without threads the queue waits for decodeOneAhead between frames, so that the first frame
    // does not wait for pictures it does not show.
    if (working_ || !kHasThreads) {
        return;
    }
    working_ = true;
    // A worker that has emptied the queue has ended or is about to.
    if (worker_.joinable()) {
        // Assigning over a joinable thread would terminate the process. Joining with mutex_ held
        // cannot deadlock: working_ reads false here only once the worker has released the mutex
        // for the last time.
        worker_.join();
    }
    worker_ = std::thread(&TextureCache::work, this);
}

void TextureCache::work() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (decodeNext(lock)) {
    }
    // Cleared under the same hold of the lock that found the queue empty, so a job cannot be
    // queued in between and left without a worker.
    working_ = false;
    changed_.notify_all();
}

bool TextureCache::decodeNext(std::unique_lock<std::mutex>& lock) {
    if (queue_.empty()) {
        return false;
    }
    // Moved out before the lock is dropped, since other threads may change the queue meanwhile.
    const Job job = std::move(queue_.front());
    queue_.pop_front();
    lock.unlock();
    const std::optional<std::string> path = job.first->resolve(job.second);
    lock.lock();
    if (path) {
        // Does not wait: with A and B queued while a load is decoding A, job A is passed over and
        // the next call takes B.
        decodeOnce(lock, *job.first, job.second, *path, false);
    }
    // True means a job was taken, even if its name did not resolve or its decode failed.
    return true;
}

bool TextureCache::decodeOneAhead() {
    std::unique_lock<std::mutex> lock(mutex_);
    return decodeNext(lock);
}

void TextureCache::finishDecodingAhead() {
    if (!kHasThreads) {
        while (decodeOneAhead()) {
        }
        return;
    }
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return !working_; });
}

TextureCache::Counts TextureCache::counts() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return counts_;
}

uint64_t TextureCache::generation() const {
    return generation_;
}

std::vector<std::shared_ptr<Texture>> TextureCache::textures() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::shared_ptr<Texture>> all;
    all.reserve(textures_.size());
    for (const auto& entry : textures_) {
        // Reading generation() before this call is the order that misses nothing: a picture added
        // in between then shows up as a later change.
        all.push_back(entry.second);
    }
    return all;
}

}  // namespace engine
