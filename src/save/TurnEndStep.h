#pragma once

// Where the turn end stands (GameState::turnEndStep). DayEnd is also the resting state through the
// day; the other steps follow the last day of a stage, one per frame.
namespace TurnEndStep {
inline constexpr int DayEnd = 0;         // the income report, the debt, collection and the autosave
inline constexpr int StageEndEvents = 1; // the stage's closing events
inline constexpr int StageEndCover = 2;  // the stage-end cover
inline constexpr int AfterCover = 3;     // one frame's pause
inline constexpr int StageSave = 4;      // the save dialog for the stage's end
inline constexpr int NextStage = 5;      // the next stage and its start cover
inline constexpr int StageStart = 6;     // the new stage's first day
inline constexpr int Last = StageStart;
} // namespace TurnEndStep
