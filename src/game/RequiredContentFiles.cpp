#include "src/game/RequiredContentFiles.h"

#include <algorithm>

namespace ropemaze {

RequiredContentFiles::RequiredContentFiles(size_t count, Check check)
    : check_(std::move(check)), results_(count) {
#ifndef __EMSCRIPTEN__
    // A few workers are enough: the files are small and the machine is busy with the rest of
    // the start.
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const size_t workers = std::min<size_t>({count, cores, 4});
    for (size_t i = 0; i < workers; ++i) workers_.emplace_back([this] { Work(); });
#endif
}

RequiredContentFiles::~RequiredContentFiles() {
    for (std::thread& t : workers_)
        if (t.joinable()) t.join();
}

std::vector<std::string> RequiredContentFiles::Results() {
    // The checks the workers have not begun run here: on a busy machine the workers may not
    // have had a core yet, and without workers every check runs here.
    Work();
    for (std::thread& t : workers_) t.join();
    workers_.clear();
    return std::move(results_);
}

void RequiredContentFiles::Work() {
    for (size_t n; (n = next_++) < results_.size();) results_[n] = check_(n);
}

}  // namespace ropemaze
