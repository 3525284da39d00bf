#pragma once
// How an object is examined: how far from the eyes it is held, the sound of
// taking it, the name shown on request, and for paper its text and the turn
// that shows its face. A paper without a text cannot be examined.
#include <memory>
#include <string>

#include "game/GameNamespace.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace game {

class ExamineItem : public Component {
public:
    float examineDistance = 0.6f;
    std::shared_ptr<AudioClip> examineSound;
    bool isUsable = false;  // the use key works on it too
    std::string examineObjectName;
    std::string PaperReadTexts;
    Vec3 paperRotation{0, 0, 0};

    static constexpr const char* kPaperTag = "Paper";

    void Start() override;
    // Refused at start (a paper with nothing written on it): not examinable.
    bool inert() const { return inert_; }

private:
    bool inert_ = false;
};

}  // namespace game
