// The profile's persistence: the live instance, loading or creating it at start-up, and
// handing saves to the background worker.

#include <fstream>
#include <iterator>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "src/player/GZip.h"
#include "src/player/SaveWorker.h"
#include "src/player/UserData.h"
#include "src/player/UserDataAutoSave.h"
#include "src/player/UserDataCheck.h"
#include "src/player/UserDataCopies.h"
#include "src/player/UserDataFile.h"

namespace ropemaze {

namespace fs = std::filesystem;

namespace {

struct Persistence {
    std::unique_ptr<UserData> live;
    engine::Ref<UserDataAutoSave> autoSave;
    fs::path savePath;
};

Persistence& State() {
    static Persistence state;
    return state;
}

void LogWorkerErrors() {
    for (const std::string& error : SaveWorker::Shared().TakeErrors()) engine::Log::Error(error);
}

// Moves an unreadable save file to a new name beside it, so nothing the player had is lost
// and a new profile can be saved under the real name. Returns the name it was kept under.
fs::path KeepAside(const fs::path& file) {
    std::string stamp = DateTime::UtcNow().ToIso();
    std::erase_if(stamp, [](char c) { return c == ':' || c == '-'; });
    stamp = stamp.substr(0, stamp.find('.'));
    for (int attempt = 0;; ++attempt) {
        fs::path target = file;
        std::string suffix = ".unreadable-";
        suffix.append(stamp);
        if (attempt) suffix.append("-").append(std::to_string(attempt));
        target += suffix;
        std::error_code ec;
        if (fs::exists(target, ec)) continue;
        fs::rename(file, target, ec);
        if (!ec) return target;
        // Renaming can fail where copying works (a read-only file on some file systems).
        if (fs::copy_file(file, target, ec)) return target;
        return {};
    }
}

std::optional<UserData> ReadSaveFile(const fs::path& file, std::string& error) {
    std::error_code ec;
    auto size = fs::file_size(file, ec);
    if (ec) {
        error = "cannot read its size: " + ec.message();
        return std::nullopt;
    }
    if (size > GZip::kMaxInflatedBytes) {
        error = "it is " + std::to_string(size) + " bytes long, far more than any save";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) {
        error = "reading failed";
        return std::nullopt;
    }
    return UserDataFile::Decode(bytes.data(), bytes.size(), error);
}

}  // namespace

bool UserData::HasInstance() {
    return State().live != nullptr;
}

UserData* UserData::GetInstance() {
    Persistence& s = State();
    if (s.live) return s.live.get();
    s.live = std::make_unique<UserData>(Load());
    EnsureAutoSave();
    s.live->Save(true);
    return s.live.get();
}

UserData UserData::Load() {
    const fs::path& file = SavePath();
    std::error_code ec;
    if (fs::exists(file, ec)) {
        std::string error;
        if (std::optional<UserData> loaded = ReadSaveFile(file, error)) {
            // A file that reads can still hold values the game cannot play with.
            UserDataCheck::Mend(*loaded);
            return std::move(*loaded);
        }
        fs::path kept = KeepAside(file);
        if (!kept.empty())
            engine::Log::Error("the save file " + file.string() + " cannot be read (" + error +
                               "); it is kept as " + kept.filename().string() +
                               " and a new profile is started");
        else
            engine::Log::Error("the save file " + file.string() + " cannot be read (" + error +
                               ") and could not be kept aside; a new profile replaces it");
    }
    UserData fresh = CreateFresh();
    UserDataCheck::Mend(fresh);  // a catalogue without default items equips its first ones
    fresh.Save(true);
    return fresh;
}

const fs::path& UserData::SavePath() {
    Persistence& s = State();
    if (s.savePath.empty())
        s.savePath = engine::Resources::PersistentDataPath() / "user_data.zorvo";
    return s.savePath;
}

void UserData::DestroyInstance() {
    WaitForSaves();
    Persistence& s = State();
    s.live.reset();
    if (UserDataAutoSave* autoSave = s.autoSave.Get()) autoSave->Owner().Destroy();
    s.autoSave.Reset();
    s.savePath.clear();
}

void UserData::WaitForSaves() {
    SaveWorker::Shared().Flush();
    LogWorkerErrors();
}

void UserData::EnsureAutoSave() {
    Persistence& s = State();
    if (s.autoSave || !engine::Engine::HasCurrent()) return;
    engine::Log::Info("Creating new autosave object");
    auto& object = engine::SceneObject::Create("DELETE ME - UserDataAutoSave");
    s.autoSave = &object.AddComponent<UserDataAutoSave>();
}

void UserData::Save(bool instantly) {
    if (!instantly) {
        EnsureAutoSave();
        // Without a frame loop (tools) nothing would ever run the deferred save.
        if (UserDataAutoSave* autoSave = State().autoSave.Get()) {
            autoSave->SavingDataThisFrame = true;
            return;
        }
    }
    // Only the copy is made here; the text is written out on the worker.
    SaveWorker::Shared().Enqueue(SavePath(),
                                 [copy = UserDataCopies::Take(*this)](std::string buffer) {
                                     return UserDataFile::ToJson(*copy, std::move(buffer));
                                 });
}

void UserData::SaveToFile() {
    Save(true);
    WaitForSaves();
}

}  // namespace ropemaze
