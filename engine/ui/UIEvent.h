#pragma once
// A list of listeners raised by a widget (a button's click, a toggle's or slider's change).
// Listeners may add or remove listeners while the event is raised: the ones present when it
// was raised all run, the changes apply from the next raise.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;

    // Returns an id for RemoveListener.
    uint32_t AddListener(Listener listener) {
        listeners_.push_back({++lastId_, std::move(listener)});
        return lastId_;
    }
    void RemoveListener(uint32_t id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t ListenerCount() const { return listeners_.size(); }

    void Invoke(Args... args) const {
        auto snapshot = listeners_;
        for (const auto& e : snapshot) e.fn(args...);
    }

private:
    struct Entry {
        uint32_t id;
        Listener fn;
    };
    std::vector<Entry> listeners_;
    uint32_t lastId_ = 0;
};

}  // namespace engine
