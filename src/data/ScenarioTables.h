#pragma once
// The scenario, event and progress tables: the story, the scenes, events and their choices,
// talk lines, navigation lines and the achievement lists.
// Each table is declared once here: its columns in file order with their kind and field; the
// record struct, the loader, the dumper and the linter are all made from that list.

#include "data/GadgetRecord.h"

// clang-format off

// ScenarioEpisode1: loaded only, nothing in the game reads it.
#define GADGET_COLUMNS_ScenarioEpisode1(COL, RUNTIME, ARRAY, SLOT, INTO) \
    COL(1, Integer, col1)                                                \
    COL(2, Integer, col2)
GADGET_DEFINE_RECORD(ScenarioEpisode1)

// ScenarioEpisode2: loaded only, nothing in the game reads it.
#define GADGET_COLUMNS_ScenarioEpisode2(COL, RUNTIME, ARRAY, SLOT, INTO) \
    COL(1, Integer, col1)                                                \
    COL(2, Integer, col2)                                                \
    COL(3, Integer, col3)                                                \
    COL(4, Integer, col4)                                                \
    COL(5, Integer, col5)                                                \
    COL(6, Integer, col6)                                                \
    COL(7, Integer, col7)                                                \
    COL(8, Integer, col8)                                                \
    COL(9, Integer, col9)                                                \
    COL(10, Integer, col10)                                              \
    COL(11, Integer, col11)                                              \
    COL(12, Integer, col12)                                              \
    COL(13, Integer, col13)                                              \
    COL(14, Integer, col14)                                              \
    COL(15, Integer, col15)                                              \
    COL(16, Integer, col16)                                              \
    COL(17, Integer, col17)                                              \
    COL(18, Integer, col18)                                              \
    COL(19, Integer, col19)
GADGET_DEFINE_RECORD(ScenarioEpisode2)

// ScenarioEpisodeInfo: loaded only, nothing in the game reads it.
#define GADGET_COLUMNS_ScenarioEpisodeInfo(COL, RUNTIME, ARRAY, SLOT, INTO) \
    COL(1, Flag, col1)                                                      \
    COL(2, Flag, col2)                                                      \
    COL(3, Flag, col3)                                                      \
    COL(4, Flag, col4)                                                      \
    COL(5, Flag, col5)                                                      \
    COL(6, Flag, col6)                                                      \
    COL(7, Flag, col7)                                                      \
    COL(8, Flag, col8)                                                      \
    COL(9, Flag, col9)                                                      \
    COL(10, Integer, col10)                                                 \
    COL(11, Integer, col11)                                                 \
    COL(12, Integer, col12)                                                 \
    COL(13, Integer, col13)                                                 \
    COL(14, Integer, col14)                                                 \
    COL(15, Integer, col15)                                                 \
    COL(16, Integer, col16)                                                 \
    COL(17, Integer, col17)                                                 \
    COL(18, Integer, col18)                                                 \
    COL(19, Integer, col19)                                                 \
    COL(20, Integer, col20)                                                 \
    COL(21, Integer, col21)                                                 \
    COL(22, Integer, col22)                                                 \
    COL(23, Integer, col23)                                                 \
    COL(24, Integer, col24)                                                 \
    COL(25, Integer, col25)                                                 \
    COL(26, Integer, col26)                                                 \
    COL(27, Integer, col27)                                                 \
    COL(28, Integer, col28)                                                 \
    COL(29, Integer, col29)                                                 \
    COL(30, Integer, col30)                                                 \
    COL(31, Integer, col31)                                                 \
    COL(32, Integer, col32)                                                 \
    COL(33, Integer, col33)                                                 \
    COL(34, Integer, col34)                                                 \
    COL(35, Integer, col35)
GADGET_DEFINE_RECORD(ScenarioEpisodeInfo)

// ScenarioEpisodeInfoBattle: loaded only, nothing in the game reads it.
#define GADGET_COLUMNS_ScenarioEpisodeInfoBattle(COL, RUNTIME, ARRAY, SLOT, INTO) \
    COL(1, Integer, col1)                                                         \
    COL(2, Integer, col2)                                                         \
    COL(3, Integer, col3)                                                         \
    COL(4, Text, col4)
GADGET_DEFINE_RECORD(ScenarioEpisodeInfoBattle)

// ScenarioScene: loaded only, nothing in the game reads it.
#define GADGET_COLUMNS_ScenarioScene(COL, RUNTIME, ARRAY, SLOT, INTO) \
    COL(1, Flag, col1)                                                \
    COL(2, Flag, col2)                                                \
    COL(3, Flag, col3)                                                \
    COL(4, Flag, col4)                                                \
    COL(5, Flag, col5)                                                \
    COL(6, Integer, col6)                                             \
    COL(7, Integer, col7)                                             \
    COL(8, Integer, col8)                                             \
    COL(9, Integer, col9)                                             \
    COL(10, Integer, col10)                                           \
    COL(11, Integer, col11)                                           \
    COL(12, Integer, col12)
GADGET_DEFINE_RECORD(ScenarioScene)

// ScenarioUnitPartner: a single record, index 0. Loaded only, nothing in the game reads it.
#define GADGET_COLUMNS_ScenarioUnitPartner(COL, RUNTIME, ARRAY, SLOT, INTO) \
    COL(1, Flag, col1)                                                      \
    COL(2, Flag, col2)                                                      \
    COL(3, Flag, col3)                                                      \
    COL(4, Flag, col4)                                                      \
    COL(5, Flag, col5)                                                      \
    COL(6, Flag, col6)                                                      \
    COL(7, Flag, col7)                                                      \
    COL(8, Flag, col8)                                                      \
    COL(9, Flag, col9)                                                      \
    COL(10, Integer, col10)                                                 \
    COL(11, Integer, col11)                                                 \
    COL(12, Integer, col12)                                                 \
    COL(13, Integer, col13)                                                 \
    COL(14, Integer, col14)                                                 \
    COL(15, Integer, col15)                                                 \
    COL(16, Integer, col16)                                                 \
    COL(17, Integer, col17)                                                 \
    COL(18, Integer, col18)                                                 \
    COL(19, Integer, col19)                                                 \
    COL(20, Integer, col20)                                                 \
    COL(21, Integer, col21)                                                 \
    COL(22, Integer, col22)                                                 \
    COL(23, Integer, col23)                                                 \
    COL(24, Integer, col24)                                                 \
    COL(25, Integer, col25)                                                 \
    COL(26, Integer, col26)                                                 \
    COL(27, Integer, col27)                                                 \
    COL(28, Integer, col28)                                                 \
    COL(29, Integer, col29)                                                 \
    COL(30, Integer, col30)                                                 \
    COL(31, Integer, col31)                                                 \
    COL(32, Integer, col32)                                                 \
    COL(33, Integer, col33)                                                 \
    COL(34, Integer, col34)                                                 \
    COL(35, Integer, col35)                                                 \
    COL(36, Integer, col36)                                                 \
    COL(37, Integer, col37)                                                 \
    COL(38, Integer, col38)
GADGET_DEFINE_RECORD(ScenarioUnitPartner)

// Scene: one record per scene id.
#define GADGET_COLUMNS_Scene(COL, RUNTIME, ARRAY, SLOT, INTO)                                        \
    COL(1, Flag, keepImages)       /* the scene's image group stays loaded after the scene closes */ \
    COL(2, Flag, col2)                                                                               \
    COL(3, Flag, col3)                                                                               \
    COL(4, Integer, imageGroup)    /* image group loaded when the scene opens (loadImageGroup) */    \
    COL(5, Integer, fadeOutFrames) /* fade-out frames, clamped to 1 … 15 */                          \
    COL(6, Integer, fadeInFrames)  /* fade-in frames, clamped to 1 … 15 */
GADGET_DEFINE_RECORD(Scene)

// Event
#define GADGET_COLUMNS_Event(COL, RUNTIME, ARRAY, SLOT, INTO)                                                  \
    COL(1, Flag, clearsCharacters) /* when set, starting the event first erases the shown characters and stops the musical effect */ \
    COL(2, Flag, col2)                                                                                         \
    COL(3, Flag, col3)                                                                                         \
    COL(4, Flag, col4)                                                                                         \
    COL(5, Flag, col5)                                                                                         \
    COL(6, Flag, col6)                                                                                         \
    COL(7, Flag, col7)                                                                                         \
    COL(8, Flag, col8)                                                                                         \
    COL(9, Integer, col9)                                                                                      \
    COL(10, Integer, col10)                                                                                    \
    COL(11, Integer, col11)                                                                                    \
    COL(12, Integer, col12)
GADGET_DEFINE_RECORD(Event)

// EventChara
#define GADGET_COLUMNS_EventChara(COL, RUNTIME, ARRAY, SLOT, INTO)                                             \
    COL(1, Integer, col1)                                                                                      \
    COL(2, Integer, col2)                                                                                      \
    COL(3, Integer, col3)                                                                                      \
    COL(4, Integer, col4)                                                                                      \
    COL(5, Integer, col5)                                                                                      \
    COL(6, Integer, dotSprite)          /* ImageCharaDot record of the character's dot sprite */               \
    COL(7, Integer, col7)                                                                                      \
    COL(8, Integer, portrait)           /* ImageCharaTatie record of the character's standing portrait */      \
    COL(9, Integer, col9)                                                                                      \
    COL(10, Integer, speakerKind)       /* speaker kind (speakerKind): the values 1 and 2 are used as they are, any other value counts as 0; record 59 always counts as 3; the message log colours names by it */ \
    COL(11, TextLines, col11)                                                                                  \
    COL(12, Text, col12)                                                                                       \
    COL(13, Text, name)                 /* character name (charaName) */                                       \
    COL(14, Text, col14)                                                                                       \
    ARRAY(Text, callNames, 4)                                                                                  \
    SLOT(15, Text, callNames, 0, false) /* call name 1 of 4; the unit's callNameChoice picks one of columns 15 to 18 (callName) */ \
    SLOT(16, Text, callNames, 1, false) /* call name 2 of 4 */                                                 \
    SLOT(17, Text, callNames, 2, false) /* call name 3 of 4 */                                                 \
    SLOT(18, Text, callNames, 3, false) /* call name 4 of 4 */                                                 \
    COL(19, Text, col19)                                                                                       \
    COL(20, Text, col20)                                                                                       \
    ARRAY(Text, epithets, 3)                                                                                   \
    SLOT(21, Text, epithets, 0, false)  /* epithet 1 of 3; the unit's epithetChoice picks one of columns 21 to 23 (epithet) */ \
    SLOT(22, Text, epithets, 1, false)  /* epithet 2 of 3 */                                                   \
    SLOT(23, Text, epithets, 2, false)  /* epithet 3 of 3 */                                                   \
    COL(24, Text, col24)                                                                                       \
    COL(25, Text, col25)                                                                                       \
    COL(26, Text, col26)
GADGET_DEFINE_RECORD(EventChara)

// EventSelecter
#define GADGET_COLUMNS_EventSelecter(COL, RUNTIME, ARRAY, SLOT, INTO)                          \
    COL(1, Flag, col1)                                                                         \
    COL(2, Flag, startsExtraEvent)           /* when set, choosing an option also starts the event of column 3 */ \
    COL(3, Integer, extraEvent)              /* extra event number */                          \
    ARRAY(Integer, optionEvents, 4)                                                            \
    SLOT(4, Integer, optionEvents, 0, false) /* event number of option 1; 0 = no option */     \
    SLOT(5, Integer, optionEvents, 1, false) /* event number of option 2; 0 = no option */     \
    SLOT(6, Integer, optionEvents, 2, false) /* event number of option 3; 0 = no option */     \
    SLOT(7, Integer, optionEvents, 3, false) /* event number of option 4; 0 = no option */     \
    COL(8, Text, col8)                                                                         \
    COL(9, Text, col9)                                                                         \
    COL(10, Text, col10)                                                                       \
    COL(11, Text, col11)                                                                       \
    ARRAY(Text, optionLabels, 4)                                                               \
    SLOT(12, Text, optionLabels, 0, false)   /* label of option 1 */                           \
    SLOT(13, Text, optionLabels, 1, false)   /* label of option 2 */                           \
    SLOT(14, Text, optionLabels, 2, false)   /* label of option 3 */                           \
    SLOT(15, Text, optionLabels, 3, false)   /* label of option 4 */                           \
    COL(16, Text, question)                  /* question text */
GADGET_DEFINE_RECORD(EventSelecter)

// Talk: loaded only, nothing in the game reads it.
#define GADGET_COLUMNS_Talk(COL, RUNTIME, ARRAY, SLOT, INTO) \
    COL(1, Flag, col1)                                       \
    COL(2, Flag, col2)                                       \
    COL(3, Flag, col3)                                       \
    COL(4, Flag, col4)                                       \
    COL(5, Flag, col5)                                       \
    COL(6, Integer, col6)                                    \
    COL(7, Integer, col7)                                    \
    COL(8, Integer, col8)                                    \
    COL(9, Integer, col9)                                    \
    COL(10, Integer, col10)                                  \
    COL(11, Integer, col11)                                  \
    COL(12, Integer, col12)                                  \
    COL(13, Integer, col13)                                  \
    COL(14, Integer, col14)                                  \
    COL(15, Integer, col15)                                  \
    COL(16, Integer, col16)                                  \
    COL(17, Integer, col17)                                  \
    COL(18, Integer, col18)                                  \
    COL(19, Integer, col19)                                  \
    COL(20, Integer, col20)                                  \
    COL(21, Integer, col21)                                  \
    COL(22, Integer, col22)                                  \
    COL(23, Integer, col23)                                  \
    COL(24, Integer, col24)                                  \
    COL(25, Integer, col25)                                  \
    COL(26, Integer, col26)                                  \
    COL(27, Text, col27)                                     \
    COL(28, Text, col28)
GADGET_DEFINE_RECORD(Talk)

// TalkInfo: loaded only, nothing in the game reads it.
#define GADGET_COLUMNS_TalkInfo(COL, RUNTIME, ARRAY, SLOT, INTO) \
    COL(1, Integer, col1)                                        \
    COL(2, Integer, col2)                                        \
    COL(3, Integer, col3)                                        \
    COL(4, Integer, col4)                                        \
    COL(5, Integer, col5)                                        \
    COL(6, Integer, col6)                                        \
    COL(7, Integer, col7)                                        \
    COL(8, Integer, col8)                                        \
    COL(9, Integer, col9)                                        \
    COL(10, Integer, col10)                                      \
    COL(11, Integer, col11)                                      \
    COL(12, Integer, col12)                                      \
    COL(13, Text, col13)                                         \
    COL(14, Text, col14)                                         \
    COL(15, Text, col15)
GADGET_DEFINE_RECORD(TalkInfo)

// Navigation
#define GADGET_COLUMNS_Navigation(COL, RUNTIME, ARRAY, SLOT, INTO)                                             \
    COL(1, Flag, active)       /* active: inactive records are never shown */                                  \
    COL(2, Integer, col2)                                                                                      \
    COL(3, Integer, countdown) /* countdown in frames (replaced by 200 when the game state is bound, 600 when the line is shown, 3000 after each periodic check) */ \
    COL(4, TextLines, col4)                                                                                    \
    COL(5, Text, line)         /* the navigation line; record 13 holds a format whose %s is a department name */
GADGET_DEFINE_RECORD(Navigation)

// AchivementHistory
#define GADGET_COLUMNS_AchivementHistory(COL, RUNTIME, ARRAY, SLOT, INTO)                    \
    COL(1, Integer, requiredShopBuy) /* ShopBuy row that must be owned (condition kind 7) */ \
    COL(2, Integer, requiredEvent)   /* event that must have been seen (condition kind 6) */ \
    COL(3, Integer, conditionKind)   /* condition kind 1 … 7 */                              \
    COL(4, Integer, col4)                                                                    \
    COL(5, Integer, col5)                                                                    \
    COL(6, Integer, priceBonus)      /* price bonus in percent while unlocked */             \
    COL(7, Integer, threshold)       /* threshold of condition kinds 1 … 5 */                \
    COL(8, TextLines, col8)                                                                  \
    COL(9, Text, col9)                                                                       \
    COL(10, Text, text)              /* text posted when the row unlocks */
GADGET_DEFINE_RECORD(AchivementHistory)

// AchivementQuest: loaded only, nothing in the game reads it.
#define GADGET_COLUMNS_AchivementQuest(COL, RUNTIME, ARRAY, SLOT, INTO) \
    COL(1, Flag, col1)                                                  \
    COL(2, Flag, col2)                                                  \
    COL(3, Flag, col3)                                                  \
    COL(4, Integer, col4)                                               \
    COL(5, Integer, col5)                                               \
    COL(6, Integer, col6)                                               \
    COL(7, Integer, col7)                                               \
    COL(8, Integer, col8)                                               \
    COL(9, Integer, col9)                                               \
    COL(10, Integer, col10)                                             \
    COL(11, Integer, col11)                                             \
    COL(12, Integer, col12)                                             \
    COL(13, Integer, col13)                                             \
    COL(14, Integer, col14)                                             \
    COL(15, Integer, col15)                                             \
    COL(16, Integer, col16)                                             \
    COL(17, Integer, col17)                                             \
    COL(18, Integer, col18)                                             \
    COL(19, Integer, col19)                                             \
    COL(20, Integer, col20)                                             \
    COL(21, Integer, col21)                                             \
    COL(22, Integer, col22)                                             \
    COL(23, Integer, col23)                                             \
    COL(24, Integer, col24)                                             \
    COL(25, Integer, col25)                                             \
    COL(26, Text, col26)                                                \
    COL(27, Text, col27)                                                \
    COL(28, Text, col28)
GADGET_DEFINE_RECORD(AchivementQuest)

// AchivementTips: column 4 is read into the field of column 5, which column 5 then replaces.
#define GADGET_COLUMNS_AchivementTips(COL, RUNTIME, ARRAY, SLOT, INTO)                                   \
    COL(1, Integer, col1)                                                                                \
    COL(2, Integer, event)     /* event replayed when the memo is read */                                \
    COL(3, Integer, memoGroup) /* memo group 1 … 19 */                                                   \
    INTO(4, Text, text)        /* kept nowhere of its own: column 5 overwrites it */                     \
    COL(5, Text, text)         /* tip text; the loader writes column 5 into this field after column 4 */
GADGET_DEFINE_RECORD(AchivementTips)

// clang-format on
