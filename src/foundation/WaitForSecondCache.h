#pragma once
// Shared wait objects for timed routines, so a routine that waits in a loop does not build a
// new wait each time. A wait holds only its duration, so one object serves every routine:
//
//     co_await WaitForSecondCache::WAIT_TIME_HAFT;
//     co_await WaitForSecondCache::GetWFSCache(stepSeconds);

#include <unordered_map>

#include "engine/core/Routine.h"

namespace ropemaze {

class WaitForSecondCache {
public:
    WaitForSecondCache() = delete;

    // Scaled game time: these stretch with the time scale and stop while it is 0.
    static constexpr engine::WaitForSeconds WAIT_TIME_MIN{0.05f};
    static constexpr engine::WaitForSeconds WAIT_TIME_ZERO_POINT_ONE{0.1f};
    static constexpr engine::WaitForSeconds WAIT_TIME_QUARTER{0.25f};
    static constexpr engine::WaitForSeconds WAIT_TIME_ZERO_POINT_THIRTY_FIVE{0.35f};
    static constexpr engine::WaitForSeconds WAIT_TIME_HAFT{0.5f};
    static constexpr engine::WaitForSeconds WAIT_TIME_ONE{1.0f};
    static constexpr engine::WaitForSeconds WAIT_TIME_ONE_POINT_FIVE{1.5f};
    static constexpr engine::WaitForSeconds WAIT_TIME_TWO{2.0f};
    static constexpr engine::WaitForSeconds WAIT_TIME_THREE{3.0f};
    static constexpr engine::WaitForSeconds WAIT_TIME_FOUR{4.0f};
    static constexpr engine::WaitForSeconds WAIT_TIME_FIVE{5.0f};
    static constexpr engine::WaitForSeconds WAIT_TIME_EIGHT{8.0f};

    // Real time: unaffected by the time scale.
    static constexpr engine::WaitForSecondsRealtime WAIT_REAL_ZERO_POINT_ONE{0.1f};
    static constexpr engine::WaitForSecondsRealtime WAIT_REAL_TWO{2.0f};
    static constexpr engine::WaitForSecondsRealtime WAIT_REAL_ONE{1.0f};
    static constexpr engine::WaitForSecondsRealtime WAIT_REAL_THREE{3.0f};

    // The scaled wait of `key` seconds, made on the first request for that exact key and
    // returned on every later one. Kept apart from the fields above: GetWFSCache(0.5) is not
    // WAIT_TIME_HAFT. The reference stays valid for the life of the process.
    static const engine::WaitForSeconds& GetWFSCache(float key);

private:
    // Node-based, so references handed out survive later insertions.
    static inline std::unordered_map<float, engine::WaitForSeconds> _dictionaryWPS;
};

}  // namespace ropemaze
