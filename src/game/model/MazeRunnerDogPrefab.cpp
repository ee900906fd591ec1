/*
 * Loops screen animations on a skin's interface figure and lists the component's content fields.
 * The end pose follows a process-wide outcome callback, shared by all figures, which must be
 * installed before PlayAnimUIEnd for traps and losses to count.
 */
#include "src/game/model/MazeRunnerDogPrefab.h"

#include "engine/core/Log.h"

namespace ropemaze {

namespace {
std::function<MazeRunnerDogPrefab::LevelOutcome()>& OutcomeSource() {
    // Being a function-local static, it is constructed on first use, so installing a source during
    // static initialisation works.
    static std::function<MazeRunnerDogPrefab::LevelOutcome()> source;
    return source;
}
}  // namespace

void MazeRunnerDogPrefab::SetLevelOutcomeSource(std::function<LevelOutcome()> source) {
    OutcomeSource() = std::move(source);
}

void MazeRunnerDogPrefab::Fields(engine::FieldVisitor& v) {
    Component::Fields(v);
    v("anim", anim);
    v("Skeleton", Skeleton);
    v("SkeletonUI", SkeletonUI);
    v("animUI_Idle", animUI_Idle);
    v("animUI_Win", animUI_Win);
    v("animUI_Lose", animUI_Lose);
    v("tr_MouthHand", tr_MouthHand);
    v("tr_MouthAppend", tr_MouthAppend);
}

void MazeRunnerDogPrefab::PlayAnimUIIdle() {
    if (engine::Figure* figure = SkeletonUI.Get()) figure->Play(animUI_Idle, true, 0);
}

void MazeRunnerDogPrefab::PlayAnimUIEnd(bool isWin) {
    engine::Log::Info(std::string("Win = ") + (isWin ? "True" : "False"));
    engine::Figure* figure = SkeletonUI.Get();
    if (!figure) return;
    LevelOutcome outcome = OutcomeSource() ? OutcomeSource()() : LevelOutcome{};
    // Traps and a loss give the lose pose; a loss without traps still gives the win pose.
    bool happy = !outcome.hasTraps || outcome.won;
    figure->Play(happy ? animUI_Win : animUI_Lose, true, 0);
}

}  // namespace ropemaze
