#pragma once
// A multicast event of the ad-mediation SDK: handlers subscribe and get a token to
// unsubscribe with; raising calls the handlers subscribed at that moment, in order.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace sdk::ads {

template <class... Args>
class AdEvent {
public:
    using Handler = std::function<void(Args...)>;
    using Token = uint32_t;

    Token Subscribe(Handler handler) {
        handlers_.push_back({++lastToken_, std::move(handler)});
        return lastToken_;
    }
    void Unsubscribe(Token token) {
        std::erase_if(handlers_, [token](const Entry& e) { return e.token == token; });
    }
    void Clear() { handlers_.clear(); }
    size_t HandlerCount() const { return handlers_.size(); }

    void Raise(Args... args) const {
        // A copy: a handler may subscribe or unsubscribe while it is being called.
        const std::vector<Entry> snapshot = handlers_;
        for (const Entry& e : snapshot) e.handler(args...);
    }

private:
    struct Entry {
        Token token;
        Handler handler;
    };
    std::vector<Entry> handlers_;
    Token lastToken_ = 0;
};

}  // namespace sdk::ads
