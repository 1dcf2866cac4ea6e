#pragma once
#include "app/GameSystems.h"
#include "platform/Random.h"
#include "save/SystemSave.h"
#include "sim/unit/InterfacePlayer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// A headless game with empty tables and a bound InterfacePlayer; tests fill in the table rows
// they need. What the logic posts is read back from the scene gadgets.
class UnitModelFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        sys = std::make_unique<GameSystems>();
        applySystemDefaults(sys->save.system);
        resetGameState(sys->save.game);
        sys->gadget.bindAll(&sys->tables, &sys->save);
        player = std::make_unique<InterfacePlayer>();
        bind(*player);
        Random::seed(12345);
    }

    void bind(InterfaceBase& object) {
        object.bindContext(nullptr, &sys->gadget, &sys->event, &sys->graphics, &sys->scene.sceneGadget(),
                           &sys->sound, &sys->save, &sys->scene.params(), &sys->tables);
    }

    // Tables are read-only for the game; tests write them as data files would.
    UnitCharaRecord& chara(int i) { return const_cast<UnitCharaRecord&>(sys->tables.unitChara[i]); }
    UnitSkillRecord& skill(int i) { return const_cast<UnitSkillRecord&>(sys->tables.unitSkill[i]); }
    UnitSkillOptionShootRecord& shot(int i) {
        return const_cast<UnitSkillOptionShootRecord&>(sys->tables.unitSkillOptionShoot[i]);
    }
    ShopBuyRecord& shopBuy(int i) { return const_cast<ShopBuyRecord&>(sys->tables.shopBuy[i]); }
    ShopGoodsRecord& shopGoods(int i) { return const_cast<ShopGoodsRecord&>(sys->tables.shopGoods[i]); }
    ShopSiireRecord& shopSiire(int i) { return const_cast<ShopSiireRecord&>(sys->tables.shopSiire[i]); }
    EventCharaRecord& eventChara(int i) { return const_cast<EventCharaRecord&>(sys->tables.eventChara[i]); }
    VoiceRecord& voice(int i) { return const_cast<VoiceRecord&>(sys->tables.voice[i]); }

    // A valid skill row with the given effect number and values.
    UnitSkillRecord& makeSkill(int id, int effect = 1, int full = 10, int untrained = 0) {
        UnitSkillRecord& s = skill(id);
        s.valid = true;
        s.index = id;
        s.exclusiveGroup = 5; // an exclusive group that conflicts with nothing
        s.effectNumber = effect;
        s.valueAtFullTraining = full;
        s.valueAtZeroTraining = untrained;
        return s;
    }
    UnitCharaRecord& makeChara(int id) {
        UnitCharaRecord& c = chara(id);
        c.valid = true;
        c.index = id;
        c.workRate = 1.0;
        return c;
    }

    GameState& game() { return sys->save.game; }
    SystemSave& system() { return sys->save.system; }
    UnitState& unit(int i) { return sys->save.game.units[i]; }
    BumonState& bumon(int d) { return sys->save.game.bumons[d]; }

    std::vector<std::string> popups() const {
        std::vector<std::string> texts;
        for (const auto& p : sys->scene.sceneGadget().popups()) texts.push_back(p.text);
        return texts;
    }
    std::vector<std::string> lines() const {
        std::vector<std::string> texts;
        for (const auto& l : sys->scene.sceneGadget().navigationLines()) texts.push_back(l.text);
        return texts;
    }
    int saveRequests() const { return sys->scene.sceneGadget().systemSaveRequests(); }
    void clearNotices() { sys->scene.sceneGadget().clearNotices(); }

    std::unique_ptr<GameSystems> sys;
    std::unique_ptr<InterfacePlayer> player;
};

// Shift-JIS texts are compared as bytes and never printed raw.
#define EXPECT_TEXTS(actual, ...) EXPECT_TRUE((actual) == (std::vector<std::string>{__VA_ARGS__}))
