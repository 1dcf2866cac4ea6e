#pragma once
#include "platform/FileStore.h"
#include "sim/progress/InterfaceTurnCycle.h"
#include "support/TempFolder.h"
#include "support/UnitModelFixture.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

// The unit-model game with the event player, the scene records and a turn cycle bound to the
// main scene's record, plus a small stage table: stage s lasts s turns, its start event is
// 500 + s and its end event 600 + s. Every event 1..999 has a one-message script, so starting
// one behaves as with the real data tree.
class TurnCycleFixture : public UnitModelFixture {
  protected:
    void SetUp() override {
        UnitModelFixture::SetUp();
        sys->event.init(&sys->gadget, &sys->tables, &sys->save, &sys->sound);
        writeScripts();
        sys->event.setFiles(&scripts, nullptr);
        player->resetBumons();
        for (int s = 1; s <= 12; ++s) {
            StageRecord& r = stage(s);
            r.valid = true;
            r.index = s;
            r.firstDayCrowd = 40;
            r.lastDayCrowd = 20;
            r.endEvent = 600 + s;
            r.startEvent = 500 + s;
            r.turnCount = s;
        }
        cycle = std::make_unique<InterfaceTurnCycle>();
        cycle->bindContext(&mainParam(), &sys->gadget, &sys->event, &sys->graphics, &sys->scene.sceneGadget(),
                           &sys->sound, &sys->save, &sys->scene.params(), &sys->tables);
    }

    StageRecord& stage(int i) { return const_cast<StageRecord&>(sys->tables.stage[i]); }
    AchivementHistoryRecord& history(int i) {
        return const_cast<AchivementHistoryRecord&>(sys->tables.achivementHistory[i]);
    }
    ScenarioStageTurnRecord& stageTurn(int i) {
        return const_cast<ScenarioStageTurnRecord&>(sys->tables.scenarioStageTurn[i]);
    }
    SceneParam& param(int id) { return sys->scene.params()[id]; }
    SceneParam& mainParam() { return param(SceneId::Main); }

    void see(std::initializer_list<int> events) {
        for (int e : events) game().eventSeen[e] = 1;
    }
    // The events started since the last call, in order.
    std::vector<int> started() {
        std::vector<int> events = sys->event.startedEvents();
        sys->event.reset();
        return events;
    }
    bool startedEvent(int n) {
        const std::vector<int>& events = sys->event.startedEvents();
        return std::find(events.begin(), events.end(), n) != events.end();
    }

    std::unique_ptr<InterfaceTurnCycle> cycle;

  private:
    void writeScripts() {
        std::filesystem::create_directories(folder.path() + "/data/event");
        for (int file = 0; file < 100; ++file) {
            char name[64];
            std::snprintf(name, sizeof name, "/data/event/%05d.txt", file);
            std::FILE* out = std::fopen((folder.path() + name).c_str(), "wb");
            ASSERT_NE(out, nullptr);
            for (int event = file * 10; event < file * 10 + 10; ++event)
                std::fprintf(out, "%d\t1\tMSG\t\t0\t0\t0\t0\t0\tline\t0\t0\t0\r\n", event);
            std::fclose(out);
        }
        scripts.setRoot(folder.path());
    }

    TempFolder folder;
    FileStore scripts;
};
