/*
 * Fills a map on demand with one wait per distinct duration; nothing here removes an entry.
 */
#include "src/foundation/WaitForSecondCache.h"

namespace ropemaze {

const engine::WaitForSeconds& WaitForSecondCache::GetWFSCache(float key) {
    auto it = _dictionaryWPS.find(key);
    if (it == _dictionaryWPS.end())
        it = _dictionaryWPS.emplace(key, engine::WaitForSeconds{key}).first;
    return it->second;
}

}  // namespace ropemaze
