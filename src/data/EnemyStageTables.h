#pragma once
// The enemy and stage tables: the opponents of the shop battle, the stages and the scenario
// calendar.
// Each table is declared once here: its columns in file order with their kind and field; the
// record struct, the loader, the dumper and the linter are all made from that list.

#include "data/GadgetRecord.h"

// clang-format off

// UnitEnemy
#define GADGET_COLUMNS_UnitEnemy(COL, RUNTIME, ARRAY, SLOT, INTO)                                              \
    COL(1, Flag, col1)                                                                                         \
    COL(2, Flag, col2)                                                                                         \
    COL(3, Flag, col3)                                                                                         \
    COL(4, Flag, col4)                                                                                         \
    COL(5, Integer, image)                                                                                     \
    COL(6, Integer, col6)                                                                                      \
    COL(7, Integer, col7)                                                                                      \
    COL(8, Integer, col8)                                                                                      \
    COL(9, Integer, col9)                                                                                      \
    COL(10, Integer, col10)                                                                                    \
    COL(11, Integer, col11)                                                                                    \
    COL(12, Integer, col12)                                                                                    \
    COL(13, Integer, col13)                                                                                    \
    COL(14, Integer, col14)                                                                                    \
    COL(15, Integer, col15)                                                                                    \
    COL(16, Integer, col16)                                                                                    \
    COL(17, Integer, col17)                                                                                    \
    COL(18, Integer, col18)                                                                                    \
    COL(19, Integer, col19)                                                                                    \
    COL(20, Integer, col20)                                                                                    \
    COL(21, Integer, col21)                                                                                    \
    COL(22, Integer, col22)                                                                                    \
    COL(23, Integer, col23)                                                                                    \
    COL(24, Integer, col24)                                                                                    \
    COL(25, Integer, col25)                                                                                    \
    ARRAY(Integer, skills, 8)                                                                                  \
    SLOT(26, Integer, skills, 0, false) /* skill 1 of 8 (a UnitSkill row; 0 = none): its effect value (UnitSkill column 51) is entered in this record's row of the enemy effect table */ \
    SLOT(27, Integer, skills, 1, false) /* skill 2 of 8 (as column 26) */                                      \
    SLOT(28, Integer, skills, 2, false) /* skill 3 of 8 (as column 26) */                                      \
    SLOT(29, Integer, skills, 3, false) /* skill 4 of 8 (as column 26) */                                      \
    SLOT(30, Integer, skills, 4, false) /* skill 5 of 8 (as column 26) */                                      \
    SLOT(31, Integer, skills, 5, false) /* skill 6 of 8 (as column 26) */                                      \
    SLOT(32, Integer, skills, 6, false) /* skill 7 of 8 (as column 26) */                                      \
    SLOT(33, Integer, skills, 7, false) /* skill 8 of 8 (as column 26); a later skill with the same effect number overwrites an earlier one */ \
    COL(34, Integer, col34)                                                                                    \
    COL(35, Integer, col35)                                                                                    \
    COL(36, Integer, col36)                                                                                    \
    COL(37, Integer, col37)                                                                                    \
    COL(38, Integer, col38)                                                                                    \
    COL(39, TextLines, col39)                                                                                  \
    COL(40, Text, col40)                                                                                       \
    COL(41, Text, col41)
GADGET_DEFINE_RECORD(UnitEnemy)

// UnitEnemyName: loaded only, nothing in the game reads it.
#define GADGET_COLUMNS_UnitEnemyName(COL, RUNTIME, ARRAY, SLOT, INTO) \
    COL(1, Integer, col1)                                             \
    COL(2, Integer, col2)                                             \
    COL(3, Integer, col3)                                             \
    COL(4, Integer, col4)                                             \
    COL(5, Integer, col5)                                             \
    COL(6, Integer, col6)                                             \
    COL(7, Integer, col7)                                             \
    COL(8, Integer, col8)                                             \
    COL(9, Text, col9)
GADGET_DEFINE_RECORD(UnitEnemyName)

// UnitEnemySetting: loaded only, nothing in the game reads it.
#define GADGET_COLUMNS_UnitEnemySetting(COL, RUNTIME, ARRAY, SLOT, INTO) \
    COL(1, Flag, col1)                                                   \
    COL(2, Integer, col2)                                                \
    COL(3, Integer, col3)                                                \
    COL(4, Integer, col4)                                                \
    COL(5, Integer, col5)
GADGET_DEFINE_RECORD(UnitEnemySetting)

// UnitEnemyTalkItem: loaded only, nothing in the game reads it.
#define GADGET_COLUMNS_UnitEnemyTalkItem(COL, RUNTIME, ARRAY, SLOT, INTO) \
    COL(1, Integer, col1)                                                 \
    COL(2, Integer, col2)                                                 \
    COL(3, Integer, col3)
GADGET_DEFINE_RECORD(UnitEnemyTalkItem)

// Stage
#define GADGET_COLUMNS_Stage(COL, RUNTIME, ARRAY, SLOT, INTO)                                                  \
    COL(1, Integer, firstDayCrowd) /* crowd size of the first day of the stage */                              \
    COL(2, Integer, lastDayCrowd)  /* crowd size of the last day of the stage */                               \
    COL(3, Integer, endEvent)      /* event number started at the end of the stage */                          \
    COL(4, Integer, startEvent)    /* event number started at the start of the stage */                        \
    COL(5, Integer, col5)                                                                                      \
    COL(6, Integer, col6)                                                                                      \
    COL(7, Integer, col7)                                                                                      \
    COL(8, Integer, turnCount)     /* number of turns (business days) of the stage */                          \
    COL(9, TextLines, subtitle)    /* subtitle; its first line is shown under the name on the stage-start banner */ \
    COL(10, Text, name)            /* stage name, shown on the stage-start banner and in the save-file list */ \
    COL(11, Text, col11)
GADGET_DEFINE_RECORD(Stage)

// StageCalender: loaded only, nothing in the game reads it.
#define GADGET_COLUMNS_StageCalender(COL, RUNTIME, ARRAY, SLOT, INTO) \
    COL(1, Text, col1)
GADGET_DEFINE_RECORD(StageCalender)

// StageDungeon: loaded only, nothing in the game reads it.
#define GADGET_COLUMNS_StageDungeon(COL, RUNTIME, ARRAY, SLOT, INTO) \
    COL(1, Flag, col1)                                               \
    COL(2, Flag, col2)                                               \
    COL(3, Flag, col3)                                               \
    COL(4, Flag, col4)                                               \
    COL(5, Flag, col5)                                               \
    COL(6, Integer, col6)                                            \
    COL(7, Integer, col7)                                            \
    COL(8, Integer, col8)                                            \
    COL(9, Integer, col9)                                            \
    COL(10, Integer, col10)                                          \
    COL(11, Integer, col11)                                          \
    COL(12, Integer, col12)                                          \
    COL(13, Integer, col13)                                          \
    COL(14, Integer, col14)                                          \
    COL(15, Integer, col15)                                          \
    COL(16, Integer, col16)                                          \
    COL(17, Integer, col17)                                          \
    COL(18, Integer, col18)                                          \
    COL(19, Integer, col19)                                          \
    COL(20, Integer, col20)                                          \
    COL(21, Integer, col21)                                          \
    COL(22, Integer, col22)                                          \
    COL(23, Integer, col23)                                          \
    COL(24, Integer, col24)                                          \
    COL(25, Integer, col25)                                          \
    COL(26, Integer, col26)                                          \
    COL(27, Integer, col27)                                          \
    COL(28, Integer, col28)                                          \
    COL(29, Integer, col29)                                          \
    COL(30, Integer, col30)                                          \
    COL(31, TextLines, col31)                                        \
    COL(32, Text, col32)
GADGET_DEFINE_RECORD(StageDungeon)

// StageEnemy: loaded only, nothing in the game reads it.
#define GADGET_COLUMNS_StageEnemy(COL, RUNTIME, ARRAY, SLOT, INTO) \
    COL(1, Integer, col1)                                          \
    COL(2, Integer, col2)
GADGET_DEFINE_RECORD(StageEnemy)

// ScenarioStageCalender: loaded only, nothing in the game reads it.
#define GADGET_COLUMNS_ScenarioStageCalender(COL, RUNTIME, ARRAY, SLOT, INTO) \
    COL(1, Flag, col1)                                                        \
    COL(2, Flag, col2)                                                        \
    COL(3, Flag, col3)                                                        \
    COL(4, Flag, col4)                                                        \
    COL(5, Flag, col5)                                                        \
    COL(6, Flag, col6)                                                        \
    COL(7, Flag, col7)                                                        \
    COL(8, Flag, col8)                                                        \
    COL(9, Flag, col9)                                                        \
    COL(10, Integer, col10)                                                   \
    COL(11, Integer, col11)                                                   \
    COL(12, Integer, col12)                                                   \
    COL(13, Integer, col13)                                                   \
    COL(14, Integer, col14)                                                   \
    COL(15, Integer, col15)                                                   \
    COL(16, Integer, col16)                                                   \
    COL(17, Integer, col17)                                                   \
    COL(18, Integer, col18)                                                   \
    COL(19, Integer, col19)                                                   \
    COL(20, Integer, col20)                                                   \
    COL(21, Integer, col21)                                                   \
    COL(22, Integer, col22)                                                   \
    COL(23, Integer, col23)                                                   \
    COL(24, Integer, col24)                                                   \
    COL(25, Integer, col25)                                                   \
    COL(26, Integer, col26)                                                   \
    COL(27, Integer, col27)                                                   \
    COL(28, Integer, col28)                                                   \
    COL(29, Integer, col29)                                                   \
    COL(30, Integer, col30)                                                   \
    COL(31, Integer, col31)                                                   \
    COL(32, Integer, col32)                                                   \
    COL(33, Integer, col33)                                                   \
    COL(34, Integer, col34)                                                   \
    COL(35, Integer, col35)                                                   \
    COL(36, Integer, col36)                                                   \
    COL(37, Integer, col37)
GADGET_DEFINE_RECORD(ScenarioStageCalender)

// ScenarioStageTurn
#define GADGET_COLUMNS_ScenarioStageTurn(COL, RUNTIME, ARRAY, SLOT, INTO)                                      \
    COL(1, Flag, col1)                                                                                         \
    COL(2, Integer, requiredEvent) /* event that must have been seen first; 0 = none */                        \
    COL(3, Integer, event)         /* event started by this row; 0 = the row does nothing; a seen event is not started again */ \
    COL(4, Integer, col4)                                                                                      \
    COL(5, Integer, stage)         /* stage number in which the row applies */                                 \
    COL(6, Integer, turnsLeft)     /* turns-left value at which the row applies */
GADGET_DEFINE_RECORD(ScenarioStageTurn)

// clang-format on
