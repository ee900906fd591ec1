#include "engine/core/ContentPrefetch.h"

#include <algorithm>

#include "engine/core/ContentFile.h"

namespace engine {

namespace {
// The one prefetch ReadJsonFile consults; set and cleared on the thread that owns it.
std::atomic<ContentPrefetch*> current{nullptr};
}  // namespace

ContentPrefetch::ContentPrefetch(std::vector<std::filesystem::path> files) {
#ifndef __EMSCRIPTEN__
    ContentPrefetch* none = nullptr;
    if (files.empty() || !current.compare_exchange_strong(none, this)) return;
    active_ = true;
    for (auto& f : files) {
        auto d = std::make_unique<Document>();
        d->file = std::move(f);
        byPath_.emplace(d->file.string(), d.get());
        documents_.push_back(std::move(d));
    }
    // Two workers keep well ahead of a caller that builds what it reads; more would only
    // take cores from the rest of the start.
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const size_t workers = std::min<size_t>({documents_.size(), cores - 1, 2});
    for (size_t i = 0; i < workers; ++i) workers_.emplace_back([this] { Work(); });
#else
    (void)files;
#endif
}

ContentPrefetch::~ContentPrefetch() {
    if (active_) current = nullptr;
    // Workers that have not begun a file stop at once.
    next_ = documents_.size();
    for (std::thread& t : workers_) t.join();
}

void ContentPrefetch::Work() {
    for (size_t n; (n = next_++) < documents_.size();) {
        Document& d = *documents_[n];
        int waiting = kWaiting;
        if (!d.state.compare_exchange_strong(waiting, kReading)) continue;  // the caller has it
        std::string error;
        const bool read = ReadJsonFileNow(d.file, d.json, error);
        int reading = kReading;
        if (!d.state.compare_exchange_strong(reading, read ? kRead : kRefused)) d.json = Json();
    }
}

bool ContentPrefetch::Take(const std::filesystem::path& file, Json& out) {
    ContentPrefetch* p = current.load();
    if (!p) return false;
    auto it = p->byPath_.find(file.string());
    if (it == p->byPath_.end()) return false;
    Document& d = *it->second;
    for (int state = d.state.load();;) {
        if (state == kWaiting || state == kReading || state == kRead) {
            // Whoever changes the state first has the file: a worker will not begin it, or
            // will drop what it is reading, and no other caller can take the same document.
            if (!d.state.compare_exchange_strong(state, kTaken)) continue;
            if (state != kRead) return false;
            out = std::move(d.json);
            d.json = Json();
            return true;
        } else {
            return false;  // refused ahead (read again for its error) or taken already
        }
    }
}

}  // namespace engine
