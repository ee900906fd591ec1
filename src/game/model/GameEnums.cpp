/*
 * Turns enum values into the names of their members. Each EnumName overload holds a constant table
 * of value and name pairs and hands it to Lookup, which searches it and returns a view of the
 * matching literal. Nothing here changes at run time, so calls may come in any order. GameResouces
 * builds catalogue folders from these names, so their spelling matters beyond messages.
 */
#include "src/game/model/GameEnums.h"

namespace ropemaze {

namespace {

template <class E>
struct NamedValue {
    E value;
    std::string_view name;
};

// N is deduced from the table, so adding a row needs no change here. The views point at string
// literals and stay valid for the whole run.
template <class E, size_t N>
std::string_view Lookup(const NamedValue<E> (&table)[N], E v) {
    for (const auto& entry : table)
        if (entry.value == v) return entry.name;
    // A number without a row, such as 7 cast to SFXId, ends here instead of reading past the
    // table.
    return {};
}

}  // namespace

std::string_view EnumName(GamePlayType v) {
    // The compiler does not report an enumerator that has no row, so a new member must be added
    // here by hand or its name comes back empty.
    static constexpr NamedValue<GamePlayType> kNames[] = {
        {GamePlayType::FindItemInMaze, "FindItemInMaze"}, {GamePlayType::MazeRunner, "MazeRunner"}};
    return Lookup(kNames, v);
}

std::string_view EnumName(MapObjectType v) {
    static constexpr NamedValue<MapObjectType> kNames[] = {
        {MapObjectType::PickupItem, "PickupItem"},
        {MapObjectType::Trap, "Trap"},
        {MapObjectType::Coin, "Coin"}};
    return Lookup(kNames, v);
}

std::string_view EnumName(CollectionItemType v) {
    // GetItemCollectionConfigs appends these names to its path: Dog gives
    // "ItemCollectionConfigs/Dog". Changing a string here moves the lookup to another folder.
    static constexpr NamedValue<CollectionItemType> kNames[] = {
        {CollectionItemType::None, "None"},
        {CollectionItemType::Character, "Character"},
        {CollectionItemType::CharacterItem, "CharacterItem"},
        {CollectionItemType::Dog, "Dog"},
        {CollectionItemType::Special, "Special"}};
    return Lookup(kNames, v);
}

std::string_view EnumName(CollectionItemStatus v) {
    static constexpr NamedValue<CollectionItemStatus> kNames[] = {
        {CollectionItemStatus::Locked, "Locked"},
        {CollectionItemStatus::Unlocking, "Unlocking"},
        {CollectionItemStatus::Unlocked, "Unlocked"},
        {CollectionItemStatus::Owned, "Owned"},
        {CollectionItemStatus::Equipped, "Equipped"}};
    return Lookup(kNames, v);
}

std::string_view EnumName(SFXId v) {
    // The values jump from 6 to 1000 and from 1007 to 2000, so the row is found by comparing
    // values, not by indexing: SFXCoin is 1003 but sits in the eleventh row.
    static constexpr NamedValue<SFXId> kNames[] = {
        {SFXId::None, "None"},
        {SFXId::ButtonGenericClick, "ButtonGenericClick"},
        {SFXId::ButtonGenericBack, "ButtonGenericBack"},
        {SFXId::ButtonSettings, "ButtonSettings"},
        {SFXId::ButtonSettingsSoundOn, "ButtonSettingsSoundOn"},
        {SFXId::ButtonSettingsMusicOn, "ButtonSettingsMusicOn"},
        {SFXId::Error, "Error"},
        {SFXId::SFXPickItem, "SFXPickItem"},
        {SFXId::SFXWin, "SFXWin"},
        {SFXId::SFXLose, "SFXLose"},
        {SFXId::SFXCoin, "SFXCoin"},
        {SFXId::SFXCoinIncrease, "SFXCoinIncrease"},
        {SFXId::SFXEquip, "SFXEquip"},
        {SFXId::SFXItemCounter, "SFXItemCounter"},
        {SFXId::SFXTrap, "SFXTrap"},
        {SFXId::PopupWin, "PopupWin"},
        {SFXId::PopupLose, "PopupLose"}};
    return Lookup(kNames, v);
}

std::string_view EnumName(CellWallOpen v) {
    static constexpr NamedValue<CellWallOpen> kNames[] = {{CellWallOpen::Center, "Center"},
                                                          {CellWallOpen::Left, "Left"},
                                                          {CellWallOpen::Right, "Right"},
                                                          {CellWallOpen::Up, "Up"},
                                                          {CellWallOpen::Down, "Down"}};
    return Lookup(kNames, v);
}

std::string_view EnumName(MazeStyle v) {
    static constexpr NamedValue<MazeStyle> kNames[] = {{MazeStyle::EdgeToCenter, "EdgeToCenter"},
                                                       {MazeStyle::EdgeToEdge, "EdgeToEdge"}};
    return Lookup(kNames, v);
}

std::string_view EnumName(GameState v) {
    static constexpr NamedValue<GameState> kNames[] = {
        {GameState::Wait, "Wait"}, {GameState::Playing, "Playing"}, {GameState::End, "End"}};
    return Lookup(kNames, v);
}

// TutorialLevel::TutorialType is an alias of this enum, so its values resolve to this overload
// too.
std::string_view EnumName(TutorialType v) {
    static constexpr NamedValue<TutorialType> kNames[] = {{TutorialType::Focus, "Focus"},
                                                          {TutorialType::Drag, "Drag"}};
    return Lookup(kNames, v);
}

}  // namespace ropemaze
