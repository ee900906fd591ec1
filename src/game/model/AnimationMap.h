#pragma once
// Names of a figure's animations for each action, kept with some skins for the artists; the
// game itself plays states by hash (AnimationHash) and never reads this table.

#include <string>

#include "engine/core/FieldVisitor.h"

namespace ropemaze {

struct AnimationMap {
    std::string Idle, Move, Attack, Defend, Hit, Die, Victory, Lose, Ability1, Ability2, Stun,
        OnSelect;

    void Fields(engine::FieldVisitor& v) {
        v("Idle", Idle);
        v("Move", Move);
        v("Attack", Attack);
        v("Defend", Defend);
        v("Hit", Hit);
        v("Die", Die);
        v("Victory", Victory);
        v("Lose", Lose);
        v("Ability1", Ability1);
        v("Ability2", Ability2);
        v("Stun", Stun);
        v("OnSelect", OnSelect);
    }
};

}  // namespace ropemaze
