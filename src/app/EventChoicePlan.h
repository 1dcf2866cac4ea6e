#pragma once
#include "data/ScenarioTables.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

// How the built-in player answers the choices that follow events. The dialog shows a question and
// labelled options; the player looks up the EventSelecter record that asks exactly that, so it
// knows the event behind each option (it is our own player and may read our own tables), and
// chooses by the road it was asked to take and by its money, never by an option's place.
class EventChoicePlan {
  public:
    // An option as the dialog shows it: the record's option column (1-4) and its label.
    struct ShownOption {
        int code = 0;
        std::string_view label;
    };

    // The stage-3 route choice and the stage-6 branch.
    static constexpr int kRouteToStage4 = 87, kRouteToStage5 = 86, kRouteToStage6 = 88;
    static constexpr int kLongRoad = 444; // in stage 6, with 88 seen: on to stages 9-12
    static constexpr int kEndThePriceCrash = 118;
    static constexpr int64_t kLongRoadCost = 100000000, kPriceCrashCost = 5000000;

    static bool validRoute(int route) { return route == 4 || route == 5 || route == 6 || route == 9; }
    // The stage-3 option event of a road.
    static int routeEvent(int route);

    EventChoicePlan(int route, bool carefulWithMoney) : route_(route), careful_(carefulWithMoney) {}

    // The events behind the options shown, in the order shown; empty when no valid record asks
    // this question with exactly these options.
    static std::vector<int> optionEvents(std::span<const EventSelecterRecord> records,
                                         std::string_view question, std::span<const ShownOption> shown);
    // The index (into `events`) of the option to take; -1 when none of the events is one the
    // plan knows, which leaves the choice to the caller's defaults.
    int choose(std::span<const int> events, int64_t money) const;

  private:
    int route_;
    bool careful_;
};
