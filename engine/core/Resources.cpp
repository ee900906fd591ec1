#include "engine/core/Resources.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <unordered_map>

#include "engine/core/JsonAsset.h"
#include "engine/core/Log.h"
#include "engine/core/ResourceLocator.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

struct LoaderEntry {
    std::type_index type;
    std::string extension;
    Resources::Loader load;
};

struct FileVersion {
    std::uintmax_t size = 0;
    fs::file_time_type time{};
    bool operator==(const FileVersion&) const = default;
};

FileVersion VersionOf(const fs::path& file) {
    std::error_code ec;
    FileVersion v;
    v.size = fs::file_size(file, ec);
    v.time = fs::last_write_time(file, ec);
    return v;
}

// A catalogue path names a file under the root: content cannot reach outside it (an absolute
// path or a ".." step) or name a path too long for the file system to look up.
bool InsideRoot(std::string_view path) {
    if (path.empty() || path.size() > 512 || path.front() == '/' ||
        path.find('\0') != std::string_view::npos)
        return false;
    for (const auto& part : fs::path(path))
        if (part == "..") return false;
    return true;
}

bool IsFile(const fs::path& file) {
    std::error_code ec;
    return fs::is_regular_file(file, ec);
}

// A cached asset, how many handles hold it, and whether it was asked for in this round.
struct Entry {
    std::unique_ptr<Asset> asset;
    int holders = 0;
    bool asked = true;
    bool forever = false;
    bool keepOnce = false;  // survives the next release, held or not
};

struct Catalogue {
    fs::path root;
    fs::path persistent;
    std::vector<LoaderEntry> loaders;
    // Keyed by path and requested type: one file can serve as different asset types
    // (a PNG as a sprite and as a texture). Map nodes stay put, so `held` can point at them.
    std::map<std::pair<std::string, std::type_index>, Entry> cache;
    // The entry of each cached asset by its address, for the handles that hold it.
    std::unordered_map<const void*, Entry*> held;
    uint32_t round = 1;
    // Files that exist but were refused, with the size and time of the version refused: its
    // loader logged why once, and asking again (a text drawn every frame asks for its font
    // every frame) must neither read the file again nor repeat the error until it changes.
    std::map<std::pair<std::string, std::type_index>, FileVersion> refused;
    // Assets dropped from the cache stay alive: live objects may still hold them (an asset
    // field, a copy's sprite), and tests change the root while their objects exist.
    std::vector<std::unique_ptr<Asset>> retired;
};

// Never destroyed: at exit the system takes back its memory at once, where freeing every
// asset one by one (thousands of objects) would hold up the process's end by milliseconds;
// and handles in static objects may let go of their assets during the exit.
Catalogue& Cat() {
    static Catalogue* c = new Catalogue;
    return *c;
}

fs::path DefaultPersistent() {
    fs::path base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = fs::path(home) / ".local/share";
    else
        base = fs::temp_directory_path();
    return base / "ropemaze";
}

}  // namespace

const fs::path& Resources::DefaultRoot() {
    // Searched for once: the inputs (command line aside) do not change while the process runs.
    // When nothing is found the reason is logged once, and the root names where a build tree
    // would hold the content, so loads fail as missing content instead of reading whatever
    // the working folder holds.
    static const fs::path root = [] {
        ResourceLocator::Result r = ResourceLocator::Locate();
        if (!r.root.empty()) return r.root;
        Log::Error(r.error);
        return ResourceLocator::ExecutableDir() / ResourceLocator::kBesideExecutable;
    }();
    return root;
}

const fs::path& Resources::Root() {
    auto& c = Cat();
    if (c.root.empty()) c.root = DefaultRoot();
    return c.root;
}

void Resources::SetRoot(const fs::path& root) {
    auto& c = Cat();
    fs::path next = root.empty() ? DefaultRoot() : root;
    if (next != c.root) ClearCache();
    c.root = next;
}

void Resources::ClearCache() {
    auto& c = Cat();
    for (auto& [key, entry] : c.cache) c.retired.push_back(std::move(entry.asset));
    c.cache.clear();
    c.held.clear();
    c.refused.clear();
}

void Resources::AddHolder(const void* asset) noexcept {
    if (!asset) return;
    auto& held = Cat().held;
    if (auto it = held.find(asset); it != held.end()) ++it->second->holders;
}

void Resources::DropHolder(const void* asset) noexcept {
    if (!asset) return;
    auto& held = Cat().held;
    if (auto it = held.find(asset); it != held.end() && it->second->holders > 0)
        --it->second->holders;
}

void Resources::KeepUntilCleared(const Asset* asset) {
    if (!asset) return;
    auto& held = Cat().held;
    if (auto it = held.find(asset); it != held.end()) it->second->forever = true;
}

void Resources::BeginUseRound() {
    auto& c = Cat();
    ++c.round;
    for (auto& [key, entry] : c.cache) entry.asked = false;
}

uint32_t Resources::UseRound() {
    return Cat().round;
}

size_t Resources::ReleaseUnused() {
    auto& c = Cat();
    size_t freed = 0;
    // Freeing an asset lets go of what it held (a layout its backdrop, a sprite its
    // texture), which may leave those unheld in turn.
    for (bool more = true; more;) {
        more = false;
        for (auto it = c.cache.begin(); it != c.cache.end();) {
            Entry& e = it->second;
            if (e.holders > 0 || e.asked || e.forever || e.keepOnce) {
                ++it;
                continue;
            }
            // Out of the tables before it goes: its destructor drops the holds it has.
            std::unique_ptr<Asset> asset = std::move(e.asset);
            c.held.erase(asset.get());
            it = c.cache.erase(it);
            asset.reset();
            ++freed;
            more = true;
        }
    }
    for (auto& [key, entry] : c.cache) {
        entry.keepOnce = false;
        entry.asset->Trim(c.round);
    }
    BeginUseRound();
    return freed;
}

void Resources::KeepThroughNextRelease() {
    for (auto& [key, entry] : Cat().cache) entry.keepOnce = true;
}

bool Resources::IsCachedAs(std::type_index type, std::string_view path) {
    return Cat().cache.contains(std::make_pair(std::string(path), type));
}

size_t Resources::CachedCount() {
    return Cat().cache.size();
}

const fs::path& Resources::PersistentDataPath() {
    auto& c = Cat();
    if (c.persistent.empty()) c.persistent = DefaultPersistent();
    std::error_code ec;
    fs::create_directories(c.persistent, ec);
    return c.persistent;
}

void Resources::SetPersistentDataPath(const fs::path& path) {
    Cat().persistent = path.empty() ? DefaultPersistent() : path;
}

void Resources::AddLoader(std::type_index type, std::string extension, Loader loader) {
    auto& loaders = Cat().loaders;
    std::erase_if(loaders,
                  [&](const LoaderEntry& e) { return e.type == type && e.extension == extension; });
    loaders.push_back({type, std::move(extension), std::move(loader)});
}

Asset* Resources::LoadAs(std::type_index type, std::string_view path) {
    auto& c = Cat();
    auto key = std::make_pair(std::string(path), type);
    if (auto it = c.cache.find(key); it != c.cache.end()) {
        it->second.asked = true;
        return it->second.asset.get();
    }
    if (!InsideRoot(path)) return nullptr;

    std::unique_ptr<Asset> asset;
    bool typed = false;
    fs::path found;
    const Loader* loader = nullptr;
    for (const auto& e : c.loaders) {
        if (e.type != type) continue;
        typed = true;
        fs::path file = Root() / (std::string(path) + e.extension);
        if (!IsFile(file)) continue;
        found = file;
        loader = &e.load;
        break;
    }
    if (found.empty() && !typed) {
        // Not a type with a loader of its own: a configuration asset.
        fs::path file = Root() / (std::string(path) + ".json");
        if (IsFile(file)) found = file;
    }
    // A missing file is not remembered: it is cheap to look for again, and content may still
    // be added. A refused one is, until it changes. Its version is only looked up where a
    // refusal is at stake: a start loads hundreds of files that were never refused.
    if (found.empty()) return nullptr;
    if (auto it = c.refused.find(key); it != c.refused.end()) {
        if (it->second == VersionOf(found)) return nullptr;
        c.refused.erase(it);
    }
    asset = loader ? (*loader)(found) : LoadJsonAsset(found);
    if (!asset) {
        c.refused[key] = VersionOf(found);
        return nullptr;
    }
    asset->path_ = std::string(path);
    Asset* raw = asset.get();
    Entry& entry = c.cache[std::move(key)];
    entry.asset = std::move(asset);
    c.held[raw] = &entry;
    return raw;
}

void Resources::LogWrongType(std::string_view path, const Asset& found, std::string_view wanted) {
    // Once per path and type: callers may ask every frame.
    static std::set<std::string> told;
    if (!told.insert(std::string(path) + "|" + std::string(wanted)).second) return;
    Log::Error("resource \"" + std::string(path) + "\" holds a " + std::string(found.TypeName()) +
               ", not a " +
               (wanted.empty() ? std::string("requested asset") : std::string(wanted)));
}

std::vector<std::string> Resources::ListFolder(std::string_view folder) {
    std::vector<std::string> out;
    if (!folder.empty() && !InsideRoot(folder)) return out;
    fs::path dir = Root() / std::string(folder);
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return out;
    for (auto it = fs::recursive_directory_iterator(dir, ec);
         it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (ec) break;
        if (!it->is_regular_file(ec)) continue;
        // The iterator's paths begin with the folder's, so the catalogue path is found by
        // name, without resolving every folder on the way on disk.
        fs::path rel = it->path().lexically_relative(Root());
        if (rel.empty()) continue;
        rel.replace_extension();
        out.push_back(rel.generic_string());
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

bool Resources::NamesInsideRoot(std::string_view path) {
    return InsideRoot(path);
}

bool Resources::Exists(std::string_view path) {
    if (!InsideRoot(path)) return false;
    fs::path base = Root() / std::string(path);
    fs::path dir = base.parent_path();
    std::string stem = base.filename().string();
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return false;
    for (const auto& e : fs::directory_iterator(dir, ec)) {
        if (!e.is_regular_file(ec)) continue;
        fs::path f = e.path().filename();
        if (f.replace_extension().string() == stem) return true;
    }
    return false;
}

}  // namespace engine
