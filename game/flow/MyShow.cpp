/*
 * Decides at start whether its element is visible: hides it, takes the channel from the host
 * bridge, and shows it again when the rule for its kind allows. A customer-service element then
 * also gets its contact text.
 */
#include "game/flow/MyShow.h"

#include "game/host/Constant.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Text.h"

namespace game {
namespace {

// Stand-in contacts until the publishers give theirs.
constexpr const char* kVivoContact = "800 000 0001";
constexpr const char* kOppoContact = "800 000 0002";

bool ShownFor(const std::string& kind, QuDaoType qudao) {
    if (kind == "close") return qudao != QuDaoType::TEST && qudao != QuDaoType::HUAWEI;
    if (kind == "yinsi") return qudao == QuDaoType::OPPO || qudao == QuDaoType::VIVO;
    if (kind == "libao") return qudao == QuDaoType::HUAWEI;
    if (kind == "moregame") return qudao == QuDaoType::OPPO;
    // The one kind decided by a global switch instead of the channel; it is read once, when the
    // element starts.
    if (kind == "video") return Constant::isShowVideo;
    if (kind == "gonggao") return qudao != QuDaoType::HUAWEI;
    if (kind == "kefu") return qudao == QuDaoType::VIVO || qudao == QuDaoType::OPPO;
    // An unknown or misspelt kind stays hidden on every channel.
    return false;
}

}  // namespace

std::string MyShow::ContactText(bool vivo) {
    return std::string("客服QQ：\n") + (vivo ? kVivoContact : kOppoContact);
}

void MyShow::Start() {
    object().SetActive(false);
    if (!Constant::instance) {
        Log::Warning("MyShow on '" + object().name + "': no host bridge; the element stays hidden");
        return;
    }
    QuDaoType qudao = Constant::instance->qudao;
    if (!ShownFor(curqudao, qudao)) return;
    object().SetActive(true);
    if (curqudao != "kefu") return;
    // The rule for "kefu" lets only VIVO and OPPO get this far, so false here means OPPO.
    if (auto* text = object().GetComponentInChildren<Text>()) text->text = ContactText(qudao == QuDaoType::VIVO);
}

REGISTER_COMPONENT(MyShow, t) { t.Field("curqudao", &MyShow::curqudao); }

}  // namespace game
