#pragma once
// A multicast event: listeners subscribe with a handler and get a token to unsubscribe with.
// Raising calls the listeners subscribed at that moment, in subscription order; a listener
// removed during a raise is not called after its removal.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace ropemaze {

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Token = uint64_t;

    Token Subscribe(Handler handler) {
        auto entry = std::make_shared<Entry>(Entry{++lastToken_, std::move(handler), true});
        entries_.push_back(entry);
        return entry->token;
    }

    void Unsubscribe(Token token) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if ((*it)->token != token) continue;
            (*it)->alive = false;
            entries_.erase(it);
            return;
        }
    }

    void Raise(Args... args) const {
        // A snapshot, so listeners may subscribe or unsubscribe while being called.
        std::vector<std::shared_ptr<Entry>> snapshot = entries_;
        for (const auto& entry : snapshot)
            if (entry->alive) entry->handler(args...);
    }

    size_t ListenerCount() const { return entries_.size(); }

private:
    struct Entry {
        Token token;
        Handler handler;
        bool alive;
    };
    std::vector<std::shared_ptr<Entry>> entries_;
    Token lastToken_ = 0;
};

}  // namespace ropemaze
