/*
 * Checks a paper once at start and marks it inert when it has nothing to read; ExamineManager
 * tests that flag before it lets the grab key begin.
 */
#include "game/interaction/ExamineItem.h"

#include "game/interaction/InteractionSupport.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"

namespace game {

void ExamineItem::Start() {
    // The search gives npos for an empty text as well as for one made of blanks, so "" and " \n"
    // are refused while " a" passes.
    if (object().CompareTag(kPaperTag) && PaperReadTexts.find_first_not_of(" \t\r\n") == std::string::npos) {
        Log::Error(Where(*this) + " is a paper with no text to read; it cannot be examined");
        inert_ = true;
    }
}

REGISTER_COMPONENT(ExamineItem, t) {
    t.Field("examineDistance", &ExamineItem::examineDistance);
    t.Field("examineSound", &ExamineItem::examineSound);
    t.Field("isUsable", &ExamineItem::isUsable);
    t.Field("examineObjectName", &ExamineItem::examineObjectName);
    t.Field("PaperReadTexts", &ExamineItem::PaperReadTexts);
    t.Field("paperRotation", &ExamineItem::paperRotation);
}

}  // namespace game
