// The process-wide picture cache: each picture file is decoded once, the first time any name
// resolving to it is asked for, and every later load of it hands out that same texture, so the
// renderer finds it already on its atlas page. Keyed by the resolved file path, so two names for
// one file share a texture and a file of the same name in an earlier asset folder is its own
// picture. A file changed on disk while the process runs keeps the picture first read.
//
// Pictures can be decoded ahead, on a worker thread, so that the frame that first shows one does
// not decode it; a load of a picture the worker is decoding waits for it instead of decoding it
// twice. Builds without threads (the web page) decode them one at a time between frames, through
// decodeOneAhead.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace engine {

class AssetFiles;
class Texture;

class TextureCache {
  public:
    struct Counts {
        int pictures = 0;         // pictures decoded since the process started
        size_t decodedBytes = 0;  // their pixel bytes
    };

    static TextureCache& shared();

    // The cached texture of the file the name resolves to, decoded now when it is new; null (with
    // a logged reason) when it is missing or cannot be decoded. A failure is not remembered, so a
    // file that appears later is found.
    std::shared_ptr<Texture> load(const AssetFiles& assets, const std::string& name);
    // Decodes these pictures into the cache ahead of their first load (asset folders as they are
    // now); returns at once where there are threads.
    void decodeAhead(const AssetFiles& assets, const std::vector<std::string>& names);
    // Off: decodeAhead asks for nothing, so that each picture is decoded by its first load, in
    // the frame that shows it: a device that has not finished decoding ahead. For the level-start
    // benchmark, which times that worst case; on by default.
    void setDecodingAhead(bool on) { decodingAhead_ = on; }
    // Decodes the next picture asked for ahead on the calling thread; false when none is left.
    bool decodeOneAhead();
    // Waits until every picture asked for ahead is decoded (or has failed).
    void finishDecodingAhead();
    Counts counts() const;
    // Changes whenever a picture joins the cache, so that a holder of textures() knows when to
    // take them again.
    uint64_t generation() const;
    // Every cached texture.
    std::vector<std::shared_ptr<Texture>> textures() const;

  private:
    using Job = std::pair<std::shared_ptr<const AssetFiles>, std::string>;

    // Decodes the file at path for the name unless it is cached or being decoded; with wait set,
    // waits for a decode already under way. Returns the cached texture or null. lock holds mutex_.
    std::shared_ptr<Texture> decodeOnce(std::unique_lock<std::mutex>& lock,
                                        const AssetFiles& assets, const std::string& name,
                                        const std::string& path, bool wait);
    // Takes the next queued job and decodes it; false when the queue is empty. lock holds mutex_.
    bool decodeNext(std::unique_lock<std::mutex>& lock);
    // The worker: decodes queued jobs until the queue is empty.
    void work();

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::map<std::string, std::shared_ptr<Texture>> textures_;
    std::set<std::string> decoding_;  // paths being decoded now
    std::deque<Job> queue_;
    bool working_ = false;  // the worker has jobs or is decoding one
    std::atomic<bool> decodingAhead_{true};
    std::thread worker_;
    Counts counts_;
    std::atomic<uint64_t> generation_{0};
};

}  // namespace engine
