/*
 * Turns persistent objects into JSON text and back, and moves that text and PNG pictures to and
 * from disk. Serialize stores the type name beside the fields, and Deserialize accepts the text
 * only for a target of the same type. SaveData merely queues an object; the schedule later passes
 * it to SaveDataNoWait, which serializes and writes it. The file functions here find their
 * location through Resolve.
 */
#include "src/player/DataPersistent.h"

#include "engine/core/ContentJson.h"
#include "engine/core/JsonFieldReader.h"
#include "engine/core/JsonFieldWriter.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "src/player/DataPersistentSaveSchedule.h"
#include "src/player/SaveWorker.h"

namespace ropemaze {

namespace fs = std::filesystem;

// Joining with `/` follows std::filesystem: an absolute `path` replaces the persistent folder
// instead of being appended to it.
fs::path DataPersistent::Resolve(const std::string& path, bool saveInPersistentFolder) {
    return saveInPersistentFolder ? engine::Resources::PersistentDataPath() / path : fs::path(path);
}

void DataPersistent::LogReadError(const std::string& path) {
    engine::Log::Error("cannot open " + path);
}

std::string DataPersistent::Serialize(PersistentObject& data) {
    engine::Json fields = engine::Json::object();
    // These files hold plain data: references to scene objects are written as null.
    engine::JsonFieldWriter writer(fields, [](const engine::Object&) { return engine::Json(); });
    // The writer fills `fields` by reference, so this must come before `fields` is moved into the
    // document.
    writer.Write(data);
    engine::Json doc = engine::Json::object();
    doc["type"] = std::string(data.TypeName());
    doc["fields"] = std::move(fields);
    return doc.dump(2);
}

bool DataPersistent::Deserialize(std::string_view text, PersistentObject& target) {
    // The last argument turns exceptions off; malformed text comes back as a discarded value,
    // tested next.
    engine::Json doc = engine::Json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        engine::Log::Error("object file is not a JSON object");
        return false;
    }
    auto type = doc.find("type");
    if (type == doc.end() || !type->is_string() || type->get<std::string>() != target.TypeName())
        return false;
    auto fields = doc.find("fields");
    // A matching type without fields is a success, and the target keeps the values it already had.
    if (fields == doc.end()) return true;
    try {
        engine::JsonFieldReader reader(*fields, std::string(target.TypeName()), nullptr);
        reader.IgnoreUnknownFields();
        // Reading goes straight into the target, so its contents should not be relied on after a
        // false result; ReadDataExist drops the object then.
        reader.Read(target);
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());
        return false;
    }
    return true;
}

void DataPersistent::SaveData(const std::string& path, std::shared_ptr<PersistentObject> data,
                              bool saveInPersistentFolder) {
    // The object is shared with the queue, not serialized yet: changes made to it before the
    // schedule runs end up in the file.
    DataPersistentSaveSchedule::Instance().QueueSave(path, std::move(data), saveInPersistentFolder);
}

void DataPersistent::SaveDataNoWait(const std::string& path, PersistentObject* data,
                                    bool saveInPersistentFolder) {
    if (!data) return;
    std::string text = Serialize(*data);
    std::string error;
    if (!SaveWorker::WriteFileAtomically(Resolve(path, saveInPersistentFolder),
                                         std::vector<uint8_t>(text.begin(), text.end()), error)) {
        engine::Log::Error(error);
        return;
    }
    engine::Log::Info("Saving " + path + " success!");
}

void DataPersistent::ClearData(const std::string& path, bool saveInPersistentFolder) {
    std::error_code ec;
    // A file that does not exist sets no error code, so clearing twice logs nothing.
    fs::remove(Resolve(path, saveInPersistentFolder), ec);
    if (ec) engine::Log::Error("cannot delete " + path + ": " + ec.message());
}

void DataPersistent::SaveTexture2D(const std::string& path, const engine::Texture* texture,
                                   bool saveInPersistentFolder) {
    if (!texture) return;
    if (!texture->SavePng(Resolve(path, saveInPersistentFolder))) {
        engine::Log::Error("cannot save the picture " + path);
        return;
    }
    engine::Log::Info("Saving " + path + " success!");
}

std::unique_ptr<engine::Texture> DataPersistent::ReadTexture2D(const std::string& path, int width,
                                                               int height,
                                                               bool saveInPersistentFolder) {
    (void)width;
    (void)height;  // the picture brings its own size, as loading into a texture resizes it
    // Binary mode keeps the PNG bytes from being altered by newline translation.
    std::ifstream in(Resolve(path, saveInPersistentFolder), std::ios::binary);
    if (!in) {
        LogReadError(path);
        return nullptr;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    return engine::Texture::LoadBytes(bytes);
}

}  // namespace ropemaze
