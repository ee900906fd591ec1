/*
 * Keeps one list of open SDL controllers for the whole process and rumbles them together. Open
 * fills it with what is attached, HandleEvent follows devices coming and going, and Close empties
 * it; outside Open and Close events are ignored.
 */
#include "engine/platform/GameControllers.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

namespace engine {

namespace {

bool gOpen = false;
std::vector<SDL_GameController*> gControllers;

void OpenDevice(int index) {
    if (!SDL_IsGameController(index)) return;
    SDL_GameController* c = SDL_GameControllerOpen(index);
    if (!c) return;
    // SDL also announces controllers that were attached at start, so one may arrive here twice,
    // and opening it again gives the same pointer.
    if (std::find(gControllers.begin(), gControllers.end(), c) == gControllers.end())
        gControllers.push_back(c);
    else
        SDL_GameControllerClose(c);  // SDL counts opens; keep one
}

// Strengths are clamped, then scaled to 16 bits: 0.5 gives 32767 and 2.0 gives 65535.
Uint16 Motor(float strength) {
    return static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * 65535.0f);
}

}  // namespace

bool GameControllers::Open() {
    if (gOpen) return true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return false;
    gOpen = true;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) OpenDevice(i);
    return true;
}

void GameControllers::Close() {
    if (!gOpen) return;
    for (SDL_GameController* c : gControllers) SDL_GameControllerClose(c);
    gControllers.clear();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    gOpen = false;
}

void GameControllers::HandleEvent(const SDL_Event& event) {
    if (!gOpen) return;
    if (event.type == SDL_CONTROLLERDEVICEADDED) {
        OpenDevice(event.cdevice.which);
    } else if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
        // A removal carries an instance ID, unlike the device index of an addition, so it needs
        // this lookup.
        SDL_GameController* c = SDL_GameControllerFromInstanceID(event.cdevice.which);
        auto it = std::find(gControllers.begin(), gControllers.end(), c);
        if (it != gControllers.end()) {
            SDL_GameControllerClose(c);
            gControllers.erase(it);
        }
    }
}

int GameControllers::Count() {
    return static_cast<int>(gControllers.size());
}

bool GameControllers::Rumble(float lowFrequency, float highFrequency, int milliseconds) {
    bool any = false;
    // The compound assignment does not short-circuit, so controllers after the first success
    // rumble too.
    for (SDL_GameController* c : gControllers)
        any |= SDL_GameControllerRumble(c, Motor(lowFrequency), Motor(highFrequency),
                                        static_cast<Uint32>(std::max(milliseconds, 0))) == 0;
    return any;
}

}  // namespace engine
