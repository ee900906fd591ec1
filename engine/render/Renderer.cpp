/*
 * Keeps the list of enabled renderers. Each knows its own index through slot_ (-1 when unlisted),
 * so leaving needs no search: the entry is nulled, and Compact closes the gaps after a walk.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

namespace engine {

namespace {
bool gHoles = false;
}

std::vector<Renderer*>& Renderer::Listed() {
    static std::vector<Renderer*> listed;
    return listed;
}

Renderer::~Renderer() {
    if (slot_ >= 0) {
        Listed()[static_cast<size_t>(slot_)] = nullptr;
        gHoles = true;
    }
}

void Renderer::OnEnable() {
    if (slot_ >= 0) return;
    slot_ = static_cast<int32_t>(Listed().size());
    Listed().push_back(this);
}

void Renderer::OnDisable() {
    if (slot_ < 0) return;
    // Erasing here would shift later entries, making a running walk skip one and leaving their
    // slot_ values wrong.
    Listed()[static_cast<size_t>(slot_)] = nullptr;
    slot_ = -1;
    gHoles = true;
}

void Renderer::Compact() {
    if (!gHoles) return;
    auto& l = Listed();
    size_t out = 0;
    for (Renderer* r : l) {
        if (!r) continue;
        r->slot_ = static_cast<int32_t>(out);
        l[out++] = r;
    }
    l.resize(out);
    gHoles = false;
}

}  // namespace engine
