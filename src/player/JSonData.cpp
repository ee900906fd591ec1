/*
 * Moves a record's fields to and from JSON text through the engine's field writer and reader. Both
 * directions log their failures, but only ReadInto also returns the outcome; a caller of
 * SavingData cannot tell whether the file was written.
 */
#include "src/player/JSonData.h"

#include <fstream>
#include <iterator>

#include "engine/core/ContentJson.h"
#include "engine/core/JsonFieldReader.h"
#include "engine/core/JsonFieldWriter.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace ropemaze {

void JSonData::SavingData(const std::string& nameFile, PersistentObject& input) {
    std::filesystem::path path = engine::Resources::Root() / "ConfigFile" / (nameFile + ".json");
    engine::Json fields = engine::Json::object();
    engine::JsonFieldWriter writer(fields, [](const engine::Object&) { return engine::Json(); });
    writer.Write(input);
    std::string text = fields.dump(2);
    engine::Log::Info(text);
    // The error code keeps a failure here from throwing; a missing directory then shows up as a
    // failed write below.
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing first flushes the buffered text, so the check below also catches errors that appear
    // only then.
    out.close();
    if (!out) {
        engine::Log::Error("cannot write " + path.string());
        return;
    }
    engine::Log::Info("Saving data to " + path.string() + " done!");
}

bool JSonData::ReadInto(const std::string& dataPath, PersistentObject& target) {
    std::ifstream in(dataPath, std::ios::binary);
    if (!in) {
        engine::Log::Error("cannot open " + dataPath);
        return false;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // With exceptions turned off, malformed text comes back as a discarded value instead of a
    // throw.
    engine::Json doc = engine::Json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        engine::Log::Error(dataPath + " is not JSON");
        return false;
    }
    try {
        engine::JsonFieldReader reader(doc, dataPath, nullptr);
        reader.IgnoreUnknownFields();
        reader.Read(target);
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());
        // Nothing here restores `target` after a throw; ReadData drops its new object in that
        // case.
        return false;
    }
    return true;
}

}  // namespace ropemaze
