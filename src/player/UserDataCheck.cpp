/*
 * Brings a profile's values into the ranges and combinations the game can work with, changing it
 * in place and returning the number of corrections. Levels and coins are put in range first, then
 * unusable collectible records are dropped, and last the dog and the character each get exactly
 * one equipped item if the catalogue has any. The order matters, since an equipped record that
 * names no known item must be gone before the search for an equipped one. Each correction is
 * logged as a warning, and a sound profile gives 0.
 */
#include "src/player/UserDataCheck.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "src/game/model/CollectionItemConfig.h"
#include "src/game/model/GameEnums.h"
#include "src/game/model/GameResouces.h"
#include "src/player/UserData.h"

namespace ropemaze {

namespace {

constexpr CollectionItemType kKeptTypes[] = {
    CollectionItemType::Character, CollectionItemType::CharacterItem, CollectionItemType::Dog};

// Relies on Locked being the lowest and Equipped the highest status. A status added outside that
// range would make its records be dropped.
bool KnownStatus(CollectionItemStatus s) {
    const auto v = static_cast<int32_t>(s);
    return v >= static_cast<int32_t>(CollectionItemStatus::Locked) &&
           v <= static_cast<int32_t>(CollectionItemStatus::Equipped);
}

std::string Describe(const ItemCollectionDataUser& r) {
    return "(type " + std::to_string(static_cast<int32_t>(r.ItemType)) + ", id " +
           std::to_string(r.ItemId) + ", status " + std::to_string(static_cast<int32_t>(r.Status)) +
           ")";
}

class Mender {
public:
    explicit Mender(UserData& p) : p_(p) {}

    int Run() {
        ClampLevel(p_.MaxLevel, "MaxLevel", 0, UserDataCheck::kMaxLevel);
        // The level played next is at most the one after the furthest reached.
        ClampLevel(p_.CurrentLevel, "CurrentLevel", 0, p_.MaxLevel + 1);
        if (p_.currentGold < 0) {
            Mended("currentGold " + std::to_string(p_.currentGold) + " is below 0; set to 0");
            p_.currentGold = 0;
        }
        DropUnknownRecords();
        for (CollectionItemType type : {CollectionItemType::Dog, CollectionItemType::Character})
            EnsureEquipped(type);
        return mends_;
    }

private:
    // Every correction passes through here, which keeps the count equal to the number of warnings.
    void Mended(const std::string& what) {
        engine::Log::Warning("profile: " + what);
        ++mends_;
    }

    void ClampLevel(int32_t& level, const char* name, int32_t lo, int32_t hi) {
        const int32_t mended = std::clamp(level, lo, hi);
        if (mended == level) return;
        Mended(std::string(name) + " " + std::to_string(level) + " is outside " +
               std::to_string(lo) + " to " + std::to_string(hi) + "; set to " +
               std::to_string(mended));
        level = mended;
    }

    static bool InCatalogue(const ItemCollectionDataUser& r) {
        // The type is tested first, so the catalogue is only asked about the three kept types.
        if (std::find(std::begin(kKeptTypes), std::end(kKeptTypes), r.ItemType) ==
            std::end(kKeptTypes))
            return false;
        return GameResouces::Instance().GetItemCollectionConfig(r.ItemType, r.ItemId) != nullptr;
    }

    // Records of an unknown type, id or status mean nothing to any screen; a second record of
    // the same item would shadow the first.
    void DropUnknownRecords() {
        auto& items = p_.ItemCollections;
        std::vector<ItemCollectionDataUser> kept;
        // Repeats are looked for among the kept records only, so a dropped record does not count:
        // if the first record of dog 3 has an unknown status and the second is good, the second
        // stays. The first reason that fits is the one logged, giving one correction per record.
        for (const ItemCollectionDataUser& r : items) {
            const char* why = nullptr;
            if (!KnownStatus(r.Status))
                why = "has an unknown status";
            else if (!InCatalogue(r))
                why = "names no item of the catalogue";
            else if (std::any_of(kept.begin(), kept.end(), [&](const ItemCollectionDataUser& k) {
                         return k.ItemType == r.ItemType && k.ItemId == r.ItemId;
                     }))
                why = "repeats an item";
            if (why)
                Mended("the collectible record " + Describe(r) + " " + why + "; dropped");
            else
                kept.push_back(r);
        }
        items = std::move(kept);
    }

    // Exactly one equipped item of `type`: the first stays, later ones are owned; with none,
    // the catalogue's default item (or its first) is equipped.
    void EnsureEquipped(CollectionItemType type) {
        const std::string name(EnumName(type));
        bool equipped = false;
        for (ItemCollectionDataUser& r : p_.ItemCollections) {
            if (r.ItemType != type || r.Status != CollectionItemStatus::Equipped) continue;
            if (!equipped) {
                equipped = true;
                continue;
            }
            // The message is built before the status changes, so the log shows the record as it
            // was found.
            Mended("a second equipped " + name + " " + Describe(r) + "; now owned");
            r.Status = CollectionItemStatus::Owned;
        }
        if (equipped) return;
        const auto& configs = GameResouces::Instance().GetItemCollectionConfigs(type);
        if (configs.empty()) return;  // no content to equip: the start check refuses to play
        // The first item stands in until a default one is found, so a catalogue without a default
        // still yields a pick.
        const CollectionItemConfig* pick = configs.front();
        for (const CollectionItemConfig* c : configs)
            if (c->IsDefaultItem) {
                pick = c;
                break;
            }
        // An existing record only has its status raised and keeps its progress. A missing one is
        // added with 1.0, as a new profile's default items are.
        if (ItemCollectionDataUser* r = p_.FindItem(type, pick->ItemId)) {
            r->Status = CollectionItemStatus::Equipped;
        } else {
            p_.ItemCollections.emplace_back(pick->ItemId, type, 1.0f,
                                            CollectionItemStatus::Equipped);
        }
        Mended("no usable " + name + " was equipped; " + name + " " + std::to_string(pick->ItemId) +
               " is equipped");
    }

    UserData& p_;
    int mends_ = 0;
};

}  // namespace

int UserDataCheck::Mend(UserData& profile) {
    return Mender(profile).Run();
}

}  // namespace ropemaze
