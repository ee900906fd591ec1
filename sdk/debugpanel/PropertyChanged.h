#pragma once
// The usual property-changed notification of an options object: its subscribers learn the
// name of a property whose value changed, so a view can read it again. An empty name means
// "any property". Subscribing, unsubscribing and raising are safe from any thread; handlers
// run on the raising thread, outside the lock, so a handler may unsubscribe itself.

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace sdk::debugpanel {

struct PropertyChangedEventArgs {
    std::string PropertyName;
};

// A multicast event with subscription tokens, guarded by a mutex.
template <class... Args>
class SyncEvent {
public:
    using Handler = std::function<void(Args...)>;
    using Token = uint64_t;

    Token Subscribe(Handler handler) {
        std::lock_guard lock(mutex_);
        handlers_.emplace_back(++lastToken_, std::move(handler));
        return lastToken_;
    }
    void Unsubscribe(Token token) {
        std::lock_guard lock(mutex_);
        std::erase_if(handlers_, [token](const auto& h) { return h.first == token; });
    }
    bool HasSubscribers() const {
        std::lock_guard lock(mutex_);
        return !handlers_.empty();
    }
    void Raise(Args... args) const {
        std::vector<std::pair<Token, Handler>> copy;
        {
            std::lock_guard lock(mutex_);
            copy = handlers_;
        }
        for (const auto& h : copy) h.second(args...);
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::pair<Token, Handler>> handlers_;
    Token lastToken_ = 0;
};

// Implemented by option containers whose values can change behind the panel's back.
class INotifyPropertyChanged {
public:
    using Handler = std::function<void(const void* sender, const PropertyChangedEventArgs&)>;
    virtual ~INotifyPropertyChanged() = default;
    virtual uint64_t AddPropertyChangedHandler(Handler handler) = 0;
    virtual void RemovePropertyChangedHandler(uint64_t token) = 0;
};

}  // namespace sdk::debugpanel
