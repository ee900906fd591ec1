#pragma once
// General-purpose object files beside the profile: one object per file, as JSON
// `{ "type": "<TypeName>", "fields": { ... } }`, and PNG pictures. Paths with
// `saveInPersistentFolder` are relative to the persistent data folder. Failures are logged
// and reported as an empty result, never thrown.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <istream>
#include <iterator>
#include <memory>
#include <span>
#include <string>

#include "engine/render/Texture.h"
#include "src/player/PersistentObject.h"

namespace ropemaze {

class DataPersistent {
public:
    // The object in the file when it holds a T; null otherwise (errors are logged).
    template <class T>
    static std::unique_ptr<T> ReadDataExist(const std::string& path, bool saveInPersistentFolder);
    template <class T>
    static std::unique_ptr<T> ReadDataExist(std::span<const uint8_t> bytes);
    // Reads the stream to its end and closes it when it is a file stream.
    template <class T>
    static std::unique_ptr<T> ReadDataExist(std::istream& stream);

    // Queues the save with DataPersistentSaveSchedule (written at the next physics step).
    static void SaveData(const std::string& path, std::shared_ptr<PersistentObject> data,
                         bool saveInPersistentFolder);
    // Writes at once (through a temporary file); nothing for null data.
    static void SaveDataNoWait(const std::string& path, PersistentObject* data,
                               bool saveInPersistentFolder);
    static void ClearData(const std::string& path, bool saveInPersistentFolder);
    static void SaveTexture2D(const std::string& path, const engine::Texture* texture,
                              bool saveInPersistentFolder);
    // The picture in the file (its own size wins over width and height); null on error.
    static std::unique_ptr<engine::Texture> ReadTexture2D(const std::string& path, int width,
                                                          int height, bool saveInPersistentFolder);

    static void LogReadError(const std::string& path);
    static std::filesystem::path Resolve(const std::string& path, bool saveInPersistentFolder);
    // The object's file text, and reading one back into `target` if the type matches.
    static std::string Serialize(PersistentObject& data);
    // False for another type (silently) or bad content (logged).
    static bool Deserialize(std::string_view text, PersistentObject& target);
};

template <class T>
std::unique_ptr<T> DataPersistent::ReadDataExist(const std::string& path,
                                                 bool saveInPersistentFolder) {
    std::ifstream in(Resolve(path, saveInPersistentFolder), std::ios::binary);
    if (!in) {
        LogReadError(path);
        return nullptr;
    }
    return ReadDataExist<T>(in);
}

template <class T>
std::unique_ptr<T> DataPersistent::ReadDataExist(std::span<const uint8_t> bytes) {
    auto object = std::make_unique<T>();
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (Deserialize(text, *object)) return object;
    return nullptr;
}

template <class T>
std::unique_ptr<T> DataPersistent::ReadDataExist(std::istream& stream) {
    std::string text((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    if (auto* file = dynamic_cast<std::ifstream*>(&stream)) file->close();
    return ReadDataExist<T>(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

}  // namespace ropemaze
