#pragma once
// Small pieces the switches, keypads, lamps and triggers share: where a
// console line says a component sits, sounds at the camera or at an object,
// the glow of a lamp's material, a looping flicker, and the localized form
// of a shown text.
#include <memory>
#include <string>

#include "game/GameNamespace.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace eng {
class ClipPlayer;
class Light;
class MeshRenderer;
}  // namespace eng

namespace game {

// "Keypad on 'House/Keypad'": the start of a console line about `c`.
std::string Where(const Component& c);

// A one-shot sound at the main camera (at the origin without one); nothing for no clip.
void PlayAtCamera(const std::shared_ptr<AudioClip>& clip, float volume);
// A one-shot sound at the object of `at`; nothing for no clip.
void PlayAt(const std::shared_ptr<AudioClip>& clip, const Component& at, float volume);

// The glow of a lamp: the emission colour of the renderer's own material,
// white when lit and black when not. Nothing for no renderer.
void SetGlow(MeshRenderer* renderer, bool lit);
// The renderer on the parent of a light's object (the lamp's glass), or null.
MeshRenderer* ParentRenderer(const Light& light);

// Plays the clip player's default clip over and over (a flicker).
void LoopDefaultClip(ClipPlayer& player);

}  // namespace game
