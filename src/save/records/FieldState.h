#pragma once

// A unit's dispatch state (UnitState::fieldState). A unit of a fighting department goes
// AtHome -> Ready -> Placed -> Queued -> OnField and back home; a travelling or back-office unit
// only goes between AtHome and AtWork.
namespace FieldState {
inline constexpr int AtHome = 0;  // resting at home
inline constexpr int Queued = 1;  // its combatant is made and queued to enter the field
inline constexpr int OnField = 2; // its combatant is on the field
inline constexpr int Ready = 4;   // full hit points and charge: it may be dispatched
inline constexpr int AtWork = 4;  // a travelling or back-office unit out at work
inline constexpr int Placed = 5;  // dispatched and paid, waiting for placement budget
} // namespace FieldState
