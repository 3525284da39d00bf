/*
 * Stateless helpers for the interaction components. The pointer-taking ones treat null as nothing
 * to do, so callers can pass an optional clip or renderer unchecked; the result of ParentRenderer
 * can go straight into SetGlow, as Lamp does each frame.
 */
#include "game/interaction/InteractionSupport.h"

#include "platform/anim/ClipPlayer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"

namespace game {

std::string Where(const Component& c) { return c.TypeName() + " on '" + c.object().Path() + "'"; }

void PlayAtCamera(const std::shared_ptr<AudioClip>& clip, float volume) {
    if (!clip) return;
    const Camera* cam = Camera::main();
    AudioSource::PlayClipAtPoint(clip, cam ? cam->transform().position() : Vec3(0, 0, 0), volume);
}

void PlayAt(const std::shared_ptr<AudioClip>& clip, const Component& at, float volume) {
    if (!clip) return;
    AudioSource::PlayClipAtPoint(clip, at.transform().position(), volume);
}

void SetGlow(MeshRenderer* renderer, bool lit) {
    if (!renderer) return;
    const Color wanted = lit ? Color(1, 1, 1, 1) : Color(0, 0, 0, 1);
    // Asking for the instance copies the shared material, so only write when it changes.
    if (const Material* drawn = renderer->drawnMaterial(); drawn && drawn->emissionColor() == wanted) return;
    renderer->material()->SetColor("_EmissionColor", wanted);
}

MeshRenderer* ParentRenderer(const Light& light) {
    Transform* parent = light.transform().parent();
    // A light at the top of the hierarchy has no parent and gives null, as does a parent without a
    // renderer.
    return parent ? parent->object().GetComponent<MeshRenderer>() : nullptr;
}

void LoopDefaultClip(ClipPlayer& player) {
    if (!player.clip) return;
    // The clip is registered under its own name so that State() can find it by that name; looping
    // is set on that state before playback starts.
    player.AddClip(player.clip, player.clip->name);
    if (ClipState* state = player.State(player.clip->name)) state->wrapMode = WrapMode::Loop;
    player.Play();
}

}  // namespace game
