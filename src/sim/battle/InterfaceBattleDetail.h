// Constants and small helpers shared by the shop battle's source files.
#pragma once

#include "sim/battle/InterfaceBattle.h"

#include "platform/Random.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace battle_detail {

inline constexpr int kDownFrames = 30;
inline constexpr int kEntryInterval = 10;
inline constexpr int kWaveInterval = 360;
inline constexpr int kPlayerChara = 59;
inline constexpr int kDefaultVisitorRow = 162;
inline constexpr int kCloneRow = 1;
inline constexpr int kStayCap = 1800;
inline constexpr int kStayStart = 6000;
inline constexpr int kBulletLife = 90;
inline constexpr int kDropAge = 40;
inline constexpr double kDropDriftOut = 1280; // a drop this far out on either axis has left for good
inline constexpr double kBound = 18432.0;
inline constexpr int32_t kCountCap = 99999;
inline constexpr int32_t kMoneyCap = 999999999;
inline constexpr int kLineBytes = 512;

inline bool fighting(int bumon) {
    return bumon == Bumon::Security || bumon == Bumon::Service || bumon == Bumon::Cleaning ||
           bumon == Bumon::Command;
}

inline int cellOf(double v, int last) {
    if (!std::isfinite(v) || v < 0) return 0;
    double c = std::trunc(v / Field::kCell);
    return c > last ? last : static_cast<int>(c);
}

// Up to half a radian either way. The two draws are taken in a fixed order: operands of one
// expression have none, and a replay must not depend on the compiler.
inline double jitter() {
    const double plusPart = Random::R(50) / 100.0;
    const double minusPart = Random::R(50) / 100.0;
    return plusPart - minusPart;
}

inline double finiteOr(double v, double fallback) {
    return std::isfinite(v) ? v : fallback;
}

// a + b kept inside int32 (game-state values can come from any file).
inline int32_t plus(int32_t a, int32_t b) {
    return static_cast<int32_t>(std::clamp<int64_t>(static_cast<int64_t>(a) + b, INT32_MIN, INT32_MAX));
}

// The field position of a unit's placement cell.
inline double placementX(const UnitState& u) {
    return std::clamp(u.cellX, 0, Field::kColumns - 1) * static_cast<double>(Field::kCell);
}
inline double placementY(const UnitState& u) {
    return std::clamp(u.cellY, 0, Field::kRows - 1) * static_cast<double>(Field::kCell);
}

} // namespace battle_detail

// The record pools' free lists, used by every part of the battle.
template <int N>
void InterfaceBattle::FreeList<N>::reset(int withheld) {
    head_ = 0;
    count_ = 0;
    for (int i = 0; i < N; ++i) {
        const bool handedOut = i != withheld;
        free_[static_cast<size_t>(i)] = handedOut;
        if (handedOut) ids_[static_cast<size_t>(count_++)] = i;
    }
}

template <int N>
int InterfaceBattle::FreeList<N>::acquire() {
    if (count_ == 0) return -1;
    int id = ids_[static_cast<size_t>(head_)];
    head_ = (head_ + 1) % N;
    --count_;
    free_[static_cast<size_t>(id)] = false;
    return id;
}

template <int N>
void InterfaceBattle::FreeList<N>::release(int id) {
    if (id < 0 || id >= N || free_[static_cast<size_t>(id)]) return;
    ids_[static_cast<size_t>((head_ + count_) % N)] = id;
    ++count_;
    free_[static_cast<size_t>(id)] = true;
}
