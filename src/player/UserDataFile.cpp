/*
 * Turns a profile into compressed JSON and back again. Encode runs ToJson and then GZip::Compress;
 * Decode runs GZip::Decompress and then FromJson, and the first stage that fails ends the read.
 * The writer puts out each member by hand in a fixed order, while the reader asks for members by
 * name, so a new persisted field has to be added to both under the same key. Nothing is kept
 * between calls.
 */
#include "src/player/UserDataFile.h"

#include <nlohmann/json.hpp>

#include "src/player/GZip.h"
#include "src/player/JsonReader.h"
#include "src/player/JsonWriter.h"

namespace ropemaze {

using nlohmann::json;

namespace {

// Enums are stored as their numbers, so renumbering an enumerator changes what existing saves
// mean. ReadItem expects these same five keys.
void WriteItem(JsonWriter& w, const ItemCollectionDataUser& item) {
    w.BeginObject();
    w.Key("ItemType");
    w.Int(static_cast<int32_t>(item.ItemType));
    w.Key("ItemId");
    w.Int(item.ItemId);
    w.Key("UnlockProgress");
    w.Float(item.UnlockProgress);
    w.Key("Status");
    w.Int(static_cast<int32_t>(item.Status));
    w.Key("AdsUnlockCount");
    w.Int(item.AdsUnlockCount);
    w.EndObject();
}

void WriteLevel(JsonWriter& w, const LevelSavedUserData& level) {
    w.BeginObject();
    w.Key("LevelIndex");
    w.Int(level.LevelIndex);
    w.Key("collectedMap");
    w.IntArray(level.collectedMap);
    w.EndObject();
}

// The key is written even when there is no item, so the text has the same members whatever is
// equipped.
void WriteDerived(JsonWriter& w, const char* key, const ItemCollectionDataUser* item) {
    w.Key(key);
    if (item)
        WriteItem(w, *item);
    else
        w.Null();
}

// The chain stops at the first member that fails and may leave `item` partly filled; that does no
// harm, because FromJson then throws the whole profile away.
bool ReadItem(const json& j, ItemCollectionDataUser& item, JsonFieldReader& r) {
    if (!r.RequireObject(j, "collectible")) return false;
    return r.Enum(j, "ItemType", item.ItemType) && r.Int(j, "ItemId", item.ItemId) &&
           r.Float(j, "UnlockProgress", item.UnlockProgress) && r.Enum(j, "Status", item.Status) &&
           r.Int(j, "AdsUnlockCount", item.AdsUnlockCount);
}

bool ReadLevel(const json& j, LevelSavedUserData& level, JsonFieldReader& r) {
    if (!r.RequireObject(j, "level record")) return false;
    return r.Int(j, "LevelIndex", level.LevelIndex) &&
           r.List(j, "collectedMap", level.collectedMap,
                  [&](const json& e, int32_t& v) { return r.IntValue(e, "collectedMap", v); });
}

}  // namespace

// The string travels by move from the caller into the writer and out again through Take. A caller
// has to move its buffer in to have the memory reused; passing a named string copies it first.
// Every Key must be followed by exactly one value, object or array.
std::string UserDataFile::ToJson(const UserData& d, std::string buffer) {
    JsonWriter w(std::move(buffer));
    w.BeginObject();
    w.Key("UserId");
    // A missing id becomes null, which keeps it apart from an id that is an empty string.
    if (d.UserId)
        w.String(*d.UserId);
    else
        w.Null();
    w.Key("MaxLevel");
    w.Int(d.MaxLevel);
    w.Key("CurrentLevel");
    w.Int(d.CurrentLevel);
    w.Key("date_playFrom");
    w.String(d.date_playFrom.ToIso());
    w.Key("date_lastTimeIdleReward");
    w.String(d.date_lastTimeIdleReward.ToIso());
    w.Key("currentIdleReward");
    w.Int(d.currentIdleReward);
    w.Key("activatedTrapCount");
    w.Int(d.activatedTrapCount);
    w.Key("settings_Music");
    w.Bool(d.settings_Music);
    w.Key("settings_SFX");
    w.Bool(d.settings_SFX);
    w.Key("settings_vibrate");
    w.Bool(d.settings_vibrate);
    w.Key("currentGold");
    w.Int(d.currentGold);
    w.Key("currentAdTicket");
    w.Int(d.currentAdTicket);
    w.Key("totalKilled");
    w.Int(d.totalKilled);
    w.Key("noAd");
    w.Bool(d.noAd);
    w.Key("ItemCollections");
    w.BeginArray();
    for (const auto& item : d.ItemCollections) WriteItem(w, item);
    w.EndArray();
    w.Key("LevelUserData");
    w.BeginArray();
    for (const auto& level : d.LevelUserData) WriteLevel(w, level);
    w.EndArray();
    w.Key("TutorialLevelIndexPlayed");
    w.IntArray(d.TutorialLevelIndexPlayed);
    // Both are worked out from ItemCollections at the time of writing. Since FromJson skips them,
    // editing them in a file changes nothing.
    WriteDerived(w, "currentDog", d.currentDog());
    WriteDerived(w, "currentCharacter", d.currentCharacter());
    w.EndObject();
    return w.Take();
}

std::optional<UserData> UserDataFile::FromJson(std::string_view text, std::string& error) {
    std::optional<json> root = ParseJson(text, error);
    if (!root) return std::nullopt;
    JsonFieldReader r(error);
    if (!r.RequireObject(*root, "profile")) return std::nullopt;
    const json& j = *root;
    // Filled locally and returned only when every read succeeded, so a caller never receives a
    // half-read profile.
    UserData d;
    // Members are read left to right and the first failure ends the chain. Only the form of the
    // values is settled here, not whether the game can play with them: a currentGold of -5 is a
    // valid integer and is left for UserDataCheck::Mend, which UserData::Load runs afterwards.
    bool ok =
        r.OptionalString(j, "UserId", d.UserId) && r.Int(j, "MaxLevel", d.MaxLevel) &&
        r.Int(j, "CurrentLevel", d.CurrentLevel) && r.Date(j, "date_playFrom", d.date_playFrom) &&
        r.Date(j, "date_lastTimeIdleReward", d.date_lastTimeIdleReward) &&
        r.Int(j, "currentIdleReward", d.currentIdleReward) &&
        r.Int(j, "activatedTrapCount", d.activatedTrapCount) &&
        r.Bool(j, "settings_Music", d.settings_Music) &&
        r.Bool(j, "settings_SFX", d.settings_SFX) &&
        r.Bool(j, "settings_vibrate", d.settings_vibrate) &&
        r.Int(j, "currentGold", d.currentGold) && r.Int(j, "currentAdTicket", d.currentAdTicket) &&
        r.Int(j, "totalKilled", d.totalKilled) && r.Bool(j, "noAd", d.noAd) &&
        r.List(j, "ItemCollections", d.ItemCollections,
               [&](const json& e, ItemCollectionDataUser& v) { return ReadItem(e, v, r); }) &&
        r.List(j, "LevelUserData", d.LevelUserData,
               [&](const json& e, LevelSavedUserData& v) { return ReadLevel(e, v, r); }) &&
        r.List(j, "TutorialLevelIndexPlayed", d.TutorialLevelIndexPlayed,
               [&](const json& e, int32_t& v) {
                   return r.IntValue(e, "TutorialLevelIndexPlayed", v);
               });
    // "currentDog" and "currentCharacter" are copies of records in ItemCollections: not read.
    if (!ok) return std::nullopt;
    return d;
}

// Builds a new text buffer on each call; UserData::Save calls ToJson itself and can hand in a used
// one.
std::vector<uint8_t> UserDataFile::Encode(const UserData& data) {
    return GZip::Compress(ToJson(data));
}

// For an empty file ReadSaveFile passes a size of 0, and `bytes` may then be null.
std::optional<UserData> UserDataFile::Decode(const uint8_t* bytes, size_t size,
                                             std::string& error) {
    std::optional<std::string> text = GZip::Decompress(bytes, size, error);
    if (!text) return std::nullopt;
    return FromJson(*text, error);
}

}  // namespace ropemaze
