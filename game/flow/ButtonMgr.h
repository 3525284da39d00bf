#pragma once
// One menu button whose presence depends on the host: its channel, the
// player's age and whether rewarded videos are offered. Hidden first, then
// shown by the rule of its kind.
#include "game/GameNamespace.h"
#include "platform/core/Component.h"
#include "platform/core/FieldCodec.h"

namespace game {

class ButtonMgr : public Component {
public:
    enum class BTN { REWARD, MOREGAME, YINSI, KEFU, EXIT, AGE, LANG, vivo };

    BTN name = BTN::REWARD;

    static constexpr int kAdultAge = 18;

    void Start() override;
    void exit();
    void clickYS();
    void more();
    void changeLang();
    void clickReward();

private:
    bool Shown(const std::string& channel);
    void ShowAge(int age);
};

ENUM_NAMES(ButtonMgr::BTN, {"REWARD", ButtonMgr::BTN::REWARD}, {"MOREGAME", ButtonMgr::BTN::MOREGAME},
           {"YINSI", ButtonMgr::BTN::YINSI}, {"KEFU", ButtonMgr::BTN::KEFU}, {"EXIT", ButtonMgr::BTN::EXIT},
           {"AGE", ButtonMgr::BTN::AGE}, {"LANG", ButtonMgr::BTN::LANG}, {"vivo", ButtonMgr::BTN::vivo})

}  // namespace game
