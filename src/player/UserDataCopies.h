#pragma once
// The copies of the profile that saves hand to the writer thread. A fresh copy allocates once
// per level record; assigning the profile into a copy an earlier save has finished with
// reuses that copy's memory, so the main thread's part of a save of a profile that has not
// grown costs a plain copy of its bytes. A few finished copies are kept for that.

#include <memory>

namespace ropemaze {

class UserData;

class UserDataCopies {
public:
    // A copy of `data` made on the calling thread. When its last holder lets it go, on any
    // thread, it is kept for a later Take (or freed when enough are kept).
    static std::shared_ptr<const UserData> Take(const UserData& data);
};

}  // namespace ropemaze
