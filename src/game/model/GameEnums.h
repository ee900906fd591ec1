#pragma once
// The enumerations every part of the game shares. All are 32-bit signed integers with fixed
// values: the save file and the content store them as numbers, so a value never changes once
// shipped. `EnumName` gives a member's name as written here (used for catalogue folders and
// designer-facing messages).

#include <cstdint>
#include <string_view>

namespace ropemaze {

// Kind of level: fetch items back along the rope, or draw a path a runner follows.
enum class GamePlayType : int32_t { FindItemInMaze = 0, MazeRunner = 1 };

// Classification of a layout marker (informative only; layouts keep three separate lists).
enum class MapObjectType : int32_t { PickupItem = 0, Trap = 1, Coin = 2 };

// Kind of collectible skin. None is -1, not 0.
enum class CollectionItemType : int32_t {
    None = -1,
    Character = 0,
    CharacterItem = 1,
    Dog = 2,
    Special = 3,
};

// Player-side state of one collectible.
enum class CollectionItemStatus : int32_t {
    Locked = 0,
    Unlocking = 1,
    Unlocked = 2,
    Owned = 3,
    Equipped = 4,
};

// Sound effects: interface sounds 1-6, gameplay from 1000, end-of-level popup from 2000.
// SFXLose follows SFXWin and PopupLose follows PopupWin; the audio code picks by offset.
enum class SFXId : int32_t {
    None = 0,
    ButtonGenericClick = 1,
    ButtonGenericBack = 2,
    ButtonSettings = 3,
    ButtonSettingsSoundOn = 4,
    ButtonSettingsMusicOn = 5,
    Error = 6,
    SFXPickItem = 1000,
    SFXWin = 1001,
    SFXLose = 1002,
    SFXCoin = 1003,
    SFXCoinIncrease = 1004,
    SFXEquip = 1005,
    SFXItemCounter = 1006,
    SFXTrap = 1007,
    PopupWin = 2000,
    PopupLose = 2001,
};

static_assert(static_cast<int32_t>(SFXId::SFXLose) == static_cast<int32_t>(SFXId::SFXWin) + 1);
static_assert(static_cast<int32_t>(SFXId::PopupLose) == static_cast<int32_t>(SFXId::PopupWin) + 1);

// Side of the maze through which the player enters.
enum class CellWallOpen : int32_t { Center = 0, Left = 1, Right = 2, Up = 3, Down = 4 };

// How the maze generator places entrance and exit.
enum class MazeStyle : int32_t { EdgeToCenter = 0, EdgeToEdge = 1 };

// Phase of the game scene; the game-scene controller exposes it as its nested GameState.
enum class GameState : int32_t { Wait = 0, Playing = 1, End = 2 };

// Kind of tutorial overlay; the tutorial level exposes it as its nested TutorialType.
enum class TutorialType : int32_t { Focus = 0, Drag = 1 };

// Member names; an unnamed value gives an empty view.
std::string_view EnumName(GamePlayType v);
std::string_view EnumName(MapObjectType v);
std::string_view EnumName(CollectionItemType v);
std::string_view EnumName(CollectionItemStatus v);
std::string_view EnumName(SFXId v);
std::string_view EnumName(CellWallOpen v);
std::string_view EnumName(MazeStyle v);
std::string_view EnumName(GameState v);
std::string_view EnumName(TutorialType v);

}  // namespace ropemaze
