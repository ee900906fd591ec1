#include "src/player/UserDataCopies.h"

#include <mutex>
#include <vector>

#include "src/player/UserData.h"

namespace ropemaze {

namespace {

// One save being written and one waiting behind it is the most that is usual.
constexpr size_t kKept = 2;

struct Kept {
    std::mutex mutex;
    std::vector<std::unique_ptr<UserData>> copies;
};

// Never destroyed: the writer thread may let a copy go while the process exits.
Kept& Shelf() {
    static Kept* kept = new Kept;
    return *kept;
}

std::unique_ptr<UserData> TakeKept() {
    Kept& shelf = Shelf();
    std::lock_guard lock(shelf.mutex);
    if (shelf.copies.empty()) return nullptr;
    std::unique_ptr<UserData> copy = std::move(shelf.copies.back());
    shelf.copies.pop_back();
    return copy;
}

void GiveBack(UserData* copy) {
    std::unique_ptr<UserData> owned(copy);  // freed after the lock if not kept
    Kept& shelf = Shelf();
    std::lock_guard lock(shelf.mutex);
    if (shelf.copies.size() < kKept) shelf.copies.push_back(std::move(owned));
}

}  // namespace

std::shared_ptr<const UserData> UserDataCopies::Take(const UserData& data) {
    std::unique_ptr<UserData> copy = TakeKept();
    if (copy)
        *copy = data;
    else
        copy = std::make_unique<UserData>(data);
    return std::shared_ptr<UserData>(copy.release(), GiveBack);
}

}  // namespace ropemaze
