#include "app/EventChoicePlan.h"

#include <algorithm>

int EventChoicePlan::routeEvent(int route) {
    switch (route) {
    case 5:
        return kRouteToStage5;
    case 6:
    case 9:
        return kRouteToStage6; // the long road starts on the road to stage 6
    default:
        return kRouteToStage4;
    }
}

std::vector<int> EventChoicePlan::optionEvents(std::span<const EventSelecterRecord> records,
                                               std::string_view question,
                                               std::span<const ShownOption> shown) {
    for (const EventSelecterRecord& r : records) {
        if (!r.valid || r.question != question) continue;
        const auto offered =
            std::count_if(r.optionEvents.begin(), r.optionEvents.end(), [](int event) { return event != 0; });
        if (offered != static_cast<std::ptrdiff_t>(shown.size())) continue;
        std::vector<int> events;
        for (const ShownOption& option : shown) {
            if (option.code < 1 || option.code > 4) break;
            const size_t column = static_cast<size_t>(option.code - 1);
            if (r.optionEvents[column] == 0 || r.optionLabels[column] != option.label) break;
            events.push_back(r.optionEvents[column]);
        }
        if (events.size() == shown.size()) return events;
    }
    return {};
}

int EventChoicePlan::choose(std::span<const int> events, int64_t money) const {
    auto find = [&](int event) {
        const auto it = std::find(events.begin(), events.end(), event);
        return it == events.end() ? -1 : static_cast<int>(it - events.begin());
    };
    // The first option that is not `avoided`; the first of all when every option is.
    auto firstBut = [&](int avoided) {
        const auto it = std::find_if(events.begin(), events.end(), [&](int e) { return e != avoided; });
        return it == events.end() ? 0 : static_cast<int>(it - events.begin());
    };

    if (find(kRouteToStage4) >= 0 || find(kRouteToStage5) >= 0 || find(kRouteToStage6) >= 0) {
        const int wanted = find(routeEvent(route_));
        return wanted >= 0 ? wanted : 0;
    }
    if (find(kLongRoad) >= 0) return route_ == 9 ? find(kLongRoad) : firstBut(kLongRoad);
    if (find(kEndThePriceCrash) >= 0) {
        // The way out of the price crash is bought when the till covers it with a fifth to spare;
        // the careless take it whatever it costs.
        const bool affordable = money >= kPriceCrashCost + kPriceCrashCost / 5;
        return !careful_ || affordable ? find(kEndThePriceCrash) : firstBut(kEndThePriceCrash);
    }
    return -1;
}
