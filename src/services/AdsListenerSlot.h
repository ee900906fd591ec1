#pragma once
// One of the ads manager's callback slots: empty, or holding one method of one requester.
// Assigning replaces what was there; a requester destroyed since it was assigned is not
// called.

#include <functional>
#include <memory>
#include <utility>

#include "src/services/IAdsListener.h"

namespace ropemaze {

template <class... Args>
class AdsListenerSlot {
public:
    using Method = void (IAdsListener::*)(Args...);

    void Assign(IAdsListener& requester, Method method) {
        alive_ = requester.Alive();
        requester_ = &requester;
        method_ = method;
    }
    void Clear() { *this = {}; }
    bool Filled() const { return requester_ && !alive_.expired(); }
    const IAdsListener* Requester() const { return Filled() ? requester_ : nullptr; }

    // Calls the held method, if any.
    void Forward(Args... args) const {
        if (Filled()) (requester_->*method_)(std::forward<Args>(args)...);
    }

private:
    std::weak_ptr<const void> alive_;
    IAdsListener* requester_ = nullptr;
    Method method_ = nullptr;
};

}  // namespace ropemaze
