#pragma once
// Physics-internal: lists of colliders or bodies in which each item keeps its own index, so
// leaving a list is a swap with its last item instead of a search.

#include <cstdint>
#include <vector>

namespace engine::slot_list {

template <class T>
void Link(std::vector<T*>& list, T& item, int32_t T::*slot) {
    item.*slot = static_cast<int32_t>(list.size());
    list.push_back(&item);
}

template <class T>
void Unlink(std::vector<T*>& list, T& item, int32_t T::*slot) {
    int32_t at = item.*slot;
    T* last = list.back();
    list[static_cast<size_t>(at)] = last;
    last->*slot = at;
    list.pop_back();
    item.*slot = -1;
}

}  // namespace engine::slot_list
