/*
 * Turns a JSON document into a configuration asset: TypeRegistry creates the object from "type"
 * and JsonFieldReader fills it from "fields". Problems are thrown as ContentError inside and
 * turned into a null result with a message at the edge of ReadJsonAsset.
 */
#include "engine/core/JsonAsset.h"

#include "engine/core/JsonFieldReader.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

std::unique_ptr<Asset> ReadJsonAsset(const Json& doc, const std::string& file, std::string& error) {
    try {
        if (!doc.is_object())
            throw ContentError(file + ": expected an object, got " + JsonKind(doc));
        for (auto it = doc.begin(); it != doc.end(); ++it)
            if (it.key() != "type" && it.key() != "fields")
                throw ContentError(file + ": unknown member '" + it.key() +
                                   "' (expected type, fields)");
        auto type = doc.find("type");
        if (type == doc.end() || !type->is_string())
            throw ContentError(file + ": a configuration asset needs a \"type\"");
        auto asset = TypeRegistry::CreateAsset(type->get<std::string>());
        if (!asset)
            throw ContentError(file + ": unknown asset type \"" + type->get<std::string>() + "\"");
        // Without "fields" the asset keeps the defaults its type was created with.
        if (auto fields = doc.find("fields"); fields != doc.end()) {
            // With no resolver a { "ref": id } value raises ContentError; a null reference still
            // passes.
            JsonFieldReader reader(*fields, file, nullptr);
            reader.Read(*asset);
        }
        return asset;
    } catch (const ContentError& e) {
        // Unwinding has already destroyed the partly filled asset, so callers get a whole one or
        // null.
        error = e.what();
        return nullptr;
    }
}

std::unique_ptr<Asset> LoadJsonAsset(const std::filesystem::path& file) {
    Json doc;
    std::string error;
    std::unique_ptr<Asset> asset;
    if (ReadJsonFile(file, doc, error)) asset = ReadJsonAsset(doc, file.string(), error);
    if (!asset) Log::Error(error);
    return asset;
}

}  // namespace engine
