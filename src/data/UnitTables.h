#pragma once
// The unit and character tables: the characters that can become units, their classes, traits,
// personalities, partners and departments.
// Each table is declared once here: its columns in file order with their kind and field; the
// record struct, the loader, the dumper and the linter are all made from that list.

#include "data/GadgetRecord.h"

// clang-format off

// UnitChara
#define GADGET_COLUMNS_UnitChara(COL, RUNTIME, ARRAY, SLOT, INTO)                                              \
    COL(1, Flag, col1)                                                                                         \
    COL(2, Flag, col2)                                                                                         \
    COL(3, Flag, col3)                                                                                         \
    COL(4, Flag, col4)                                                                                         \
    COL(5, Real, col5)      /* work rate: factor of the unit's work power */                                   \
    COL(6, Real, col6)      /* growth rate of stat entry 5 */                                                  \
    COL(7, Real, col7)      /* growth rate of stat entry 7 */                                                  \
    COL(8, Real, col8)      /* growth rate of stat entry 3 */                                                  \
    COL(9, Real, col9)      /* growth rate of stat entry 1 */                                                  \
    COL(10, Real, col10)    /* growth rate of stat entry 4 */                                                  \
    COL(11, Real, col11)    /* growth rate of stat entry 2 */                                                  \
    COL(12, Real, col12)    /* growth rate of stat entry 6 */                                                  \
    COL(13, Integer, col13)                                                                                    \
    COL(14, Integer, col14) /* face number (an ImageCharaTatieFace record) of the unit's standing portrait on its detail page */ \
    COL(15, Integer, col15) /* EventChara record whose dot sprite (EventChara column 6) draws the character */ \
    COL(16, Integer, col16)                                                                                    \
    COL(17, Integer, col17)                                                                                    \
    COL(18, Integer, col18) /* list group 0 … 19: hired units are listed in order of this column, then of record number */ \
    COL(19, Integer, col19) /* group id 1 of 5, matched against the group requirement of a skill (UnitSkill column 19) */ \
    COL(20, Integer, col20) /* group id 2 of 5, matched against the group requirement of a skill (UnitSkill column 19) */ \
    COL(21, Integer, col21) /* group id 3 of 5, matched against the group requirement of a skill (UnitSkill column 19) */ \
    COL(22, Integer, col22) /* group id 4 of 5, matched against the group requirement of a skill (UnitSkill column 19) */ \
    COL(23, Integer, col23) /* group id 5 of 5, matched against the group requirement of a skill (UnitSkill column 19) */ \
    COL(24, Integer, col24)                                                                                    \
    COL(25, Integer, col25)                                                                                    \
    COL(26, Integer, col26)                                                                                    \
    COL(27, Integer, col27)                                                                                    \
    COL(28, Integer, col28) /* technique base of department 0 (columns 28 to 37: department = column − 28) */  \
    COL(29, Integer, col29) /* technique base of department 1 */                                               \
    COL(30, Integer, col30) /* technique base of department 2 */                                               \
    COL(31, Integer, col31) /* technique base of department 3 */                                               \
    COL(32, Integer, col32) /* technique base of department 4 */                                               \
    COL(33, Integer, col33) /* technique base of department 5 */                                               \
    COL(34, Integer, col34) /* technique base of department 6 */                                               \
    COL(35, Integer, col35) /* technique base of department 7 */                                               \
    COL(36, Integer, col36) /* technique base of department 8 */                                               \
    COL(37, Integer, col37) /* technique base of department 9; for a visitor row also the visitor kind: 1 customer, 2 thief, 3 fluff-ball, 4 special visitor */ \
    COL(38, Integer, col38) /* placement cost on the shop-battle field */                                      \
    COL(39, Integer, col39) /* minimum reputation for a visitor row */                                         \
    COL(40, Integer, col40)                                                                                    \
    COL(41, Integer, col41)                                                                                    \
    COL(42, Integer, col42)                                                                                    \
    COL(43, Integer, col43)                                                                                    \
    COL(44, Integer, col44)                                                                                    \
    COL(45, Integer, col45)                                                                                    \
    COL(46, Integer, col46)                                                                                    \
    COL(47, Integer, col47)                                                                                    \
    COL(48, Integer, col48)                                                                                    \
    COL(49, Integer, col49) /* visitor damage rate in percent */                                               \
    COL(50, Integer, col50) /* visitor vulnerability in percent */                                             \
    COL(51, Integer, col51) /* visitor drop rate in percent */                                                 \
    COL(52, Integer, col52) /* visitor hit-point factor in percent; 0 or below = none */                       \
    COL(53, Integer, col53)                                                                                    \
    COL(54, Integer, col54)                                                                                    \
    COL(55, Integer, col55)                                                                                    \
    COL(56, Integer, col56)                                                                                    \
    COL(57, Integer, col57)                                                                                    \
    COL(58, Integer, col58)                                                                                    \
    COL(59, Integer, col59)                                                                                    \
    COL(60, Integer, col60)                                                                                    \
    COL(61, Integer, col61)                                                                                    \
    COL(62, Integer, col62) /* trait id 1 of 4 (a UnitCharaTokusei row; 0 = none) */                           \
    COL(63, Integer, col63) /* trait id 2 of 4 (a UnitCharaTokusei row; 0 = none) */                           \
    COL(64, Integer, col64) /* trait id 3 of 4 (a UnitCharaTokusei row; 0 = none) */                           \
    COL(65, Integer, col65) /* trait id 4 of 4 (a UnitCharaTokusei row; 0 = none) */                           \
    COL(66, Text, col66)
GADGET_DEFINE_RECORD(UnitChara)

// UnitCharaElement: loaded only, nothing in the game reads it.
#define GADGET_COLUMNS_UnitCharaElement(COL, RUNTIME, ARRAY, SLOT, INTO) \
    COL(1, Integer, col1)                                                \
    COL(2, Integer, col2)                                                \
    COL(3, Integer, col3)                                                \
    COL(4, Text, col4)
GADGET_DEFINE_RECORD(UnitCharaElement)


// UnitCharaLove
#define GADGET_COLUMNS_UnitCharaLove(COL, RUNTIME, ARRAY, SLOT, INTO)                                          \
    COL(1, Integer, col1) /* character number 1 of 6 whose relationship value with this record's character is held at the maximum 10000 */ \
    COL(2, Integer, col2) /* character number 2 of 6 whose relationship value with this record's character is held at the maximum 10000 */ \
    COL(3, Integer, col3) /* character number 3 of 6 whose relationship value with this record's character is held at the maximum 10000 */ \
    COL(4, Integer, col4) /* character number 4 of 6 whose relationship value with this record's character is held at the maximum 10000 */ \
    COL(5, Integer, col5) /* character number 5 of 6 whose relationship value with this record's character is held at the maximum 10000 */ \
    COL(6, Integer, col6) /* character number 6 of 6 whose relationship value with this record's character is held at the maximum 10000 */
GADGET_DEFINE_RECORD(UnitCharaLove)

// UnitCharaTokusei
#define GADGET_COLUMNS_UnitCharaTokusei(COL, RUNTIME, ARRAY, SLOT, INTO)                    \
    COL(1, Real, col1)                                                                      \
    COL(2, Real, col2)                                                                      \
    COL(3, Real, col3)                                                                      \
    COL(4, Real, col4)                                                                      \
    COL(5, Real, col5)                                                                      \
    COL(6, Real, col6)                                                                      \
    COL(7, Real, col7)                                                                      \
    COL(8, Real, col8)                                                                      \
    COL(9, Integer, col9)                                                                   \
    COL(10, Integer, col10)                                                                 \
    COL(11, Integer, col11)                                                                 \
    COL(12, Integer, col12)                                                                 \
    COL(13, Integer, col13)                                                                 \
    COL(14, Integer, col14)                                                                 \
    COL(15, Integer, col15)                                                                 \
    COL(16, Integer, col16)                                                                 \
    COL(17, Integer, col17)                                                                 \
    COL(18, Integer, col18)                                                                 \
    COL(19, TextLines, col19) /* trait description (three lines) shown on the unit pages */ \
    COL(20, Text, col20)      /* trait name shown on the unit pages */
GADGET_DEFINE_RECORD(UnitCharaTokusei)

// UnitClass: loaded only, nothing in the game reads it.
#define GADGET_COLUMNS_UnitClass(COL, RUNTIME, ARRAY, SLOT, INTO) \
    COL(1, Flag, col1)                                            \
    COL(2, Flag, col2)                                            \
    COL(3, Integer, col3)                                         \
    COL(4, Integer, col4)                                         \
    COL(5, Integer, col5)                                         \
    COL(6, Integer, col6)                                         \
    COL(7, Integer, col7)                                         \
    COL(8, Integer, col8)                                         \
    COL(9, Integer, col9)                                         \
    COL(10, Integer, col10)                                       \
    COL(11, Integer, col11)                                       \
    COL(12, Integer, col12)                                       \
    COL(13, Integer, col13)                                       \
    COL(14, Integer, col14)                                       \
    COL(15, Integer, col15)                                       \
    COL(16, Integer, col16)                                       \
    COL(17, Integer, col17)                                       \
    COL(18, Integer, col18)                                       \
    COL(19, Integer, col19)                                       \
    COL(20, Integer, col20)                                       \
    COL(21, Integer, col21)                                       \
    COL(22, Integer, col22)                                       \
    COL(23, TextLines, col23)                                     \
    COL(24, Text, col24)                                          \
    COL(25, Text, col25)
GADGET_DEFINE_RECORD(UnitClass)

// UnitClassGroup: loaded only, nothing in the game reads it.
#define GADGET_COLUMNS_UnitClassGroup(COL, RUNTIME, ARRAY, SLOT, INTO) \
    COL(1, Integer, col1)                                              \
    COL(2, TextLines, col2)                                            \
    COL(3, Text, col3)
GADGET_DEFINE_RECORD(UnitClassGroup)

// UnitGirl
#define GADGET_COLUMNS_UnitGirl(COL, RUNTIME, ARRAY, SLOT, INTO) \
    COL(1, Flag, col1)                                           \
    COL(2, Flag, col2)                                           \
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
    COL(13, Integer, col13)                                      \
    COL(14, Integer, col14)                                      \
    COL(15, Integer, col15)                                      \
    COL(16, Integer, col16)                                      \
    COL(17, Integer, col17)                                      \
    COL(18, Integer, col18)                                      \
    COL(19, Integer, col19)                                      \
    COL(20, Integer, col20)                                      \
    COL(21, TextLines, col21)
GADGET_DEFINE_RECORD(UnitGirl)

// UnitGirlSeikaku: loaded only, nothing in the game reads it.
#define GADGET_COLUMNS_UnitGirlSeikaku(COL, RUNTIME, ARRAY, SLOT, INTO) \
    COL(1, TextLines, col1)                                             \
    COL(2, Text, col2)
GADGET_DEFINE_RECORD(UnitGirlSeikaku)

// UnitProfile: loaded only, nothing in the game reads it.
#define GADGET_COLUMNS_UnitProfile(COL, RUNTIME, ARRAY, SLOT, INTO) \
    COL(1, Integer, col1)                                           \
    COL(2, Integer, col2)                                           \
    COL(3, Integer, col3)                                           \
    COL(4, Text, col4)
GADGET_DEFINE_RECORD(UnitProfile)

// UnitParty: no column besides the record number; a line only marks its record valid. Loaded only,
// nothing in the game reads it.
#define GADGET_COLUMNS_UnitParty(COL, RUNTIME, ARRAY, SLOT, INTO)
GADGET_DEFINE_RECORD(UnitParty)

// UnitPartner
#define GADGET_COLUMNS_UnitPartner(COL, RUNTIME, ARRAY, SLOT, INTO) \
    COL(1, Flag, col1)                                              \
    COL(2, Integer, col2)                                           \
    COL(3, Integer, col3)                                           \
    COL(4, Integer, col4)                                           \
    COL(5, Integer, col5)                                           \
    COL(6, Integer, col6)                                           \
    COL(7, Integer, col7)                                           \
    COL(8, Integer, col8)                                           \
    COL(9, Integer, col9)                                           \
    COL(10, Integer, col10)                                         \
    COL(11, Integer, col11)                                         \
    COL(12, Integer, col12)                                         \
    COL(13, Integer, col13)                                         \
    COL(14, Integer, col14)                                         \
    COL(15, Integer, col15)                                         \
    COL(16, Integer, col16)                                         \
    COL(17, Integer, col17)                                         \
    COL(18, Integer, col18)                                         \
    COL(19, TextLines, col19)                                       \
    COL(20, Text, col20)                                            \
    COL(21, Text, col21)
GADGET_DEFINE_RECORD(UnitPartner)

// UnitPartnerQuest: loaded only, nothing in the game reads it.
#define GADGET_COLUMNS_UnitPartnerQuest(COL, RUNTIME, ARRAY, SLOT, INTO) \
    COL(1, Flag, col1)                                                   \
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
    COL(18, TextLines, col18)                                            \
    COL(19, Text, col19)                                                 \
    COL(20, Text, col20)                                                 \
    COL(21, Text, col21)                                                 \
    COL(22, Text, col22)
GADGET_DEFINE_RECORD(UnitPartnerQuest)

// UnitBonusSp: loaded only, nothing in the game reads it.
#define GADGET_COLUMNS_UnitBonusSp(COL, RUNTIME, ARRAY, SLOT, INTO) \
    COL(1, Integer, col1)                                           \
    COL(2, Integer, col2)                                           \
    COL(3, Integer, col3)                                           \
    COL(4, Text, col4)
GADGET_DEFINE_RECORD(UnitBonusSp)

// UnitBonusSpInfo: loaded only, nothing in the game reads it.
#define GADGET_COLUMNS_UnitBonusSpInfo(COL, RUNTIME, ARRAY, SLOT, INTO) \
    COL(1, Flag, col1)                                                  \
    COL(2, Integer, col2)                                               \
    COL(3, Integer, col3)                                               \
    COL(4, Integer, col4)                                               \
    COL(5, Integer, col5)                                               \
    COL(6, Text, col6)
GADGET_DEFINE_RECORD(UnitBonusSpInfo)

// UnitBumon: the department names, record d is department d. UnitCharaGroup shares this layout.
#define GADGET_COLUMNS_UnitBumon(COL, RUNTIME, ARRAY, SLOT, INTO)       \
    COL(1, Text, col1) /* department name (record d is department d) */
GADGET_DEFINE_RECORD(UnitBumon)

// UnitCharaGroup: loaded only, nothing in the game reads it. It has the record layout of UnitBumon
// and is read by the same loading procedure.
using UnitCharaGroupRecord = UnitBumonRecord;

// UnitCommandMap: loaded only, nothing in the game reads it.
#define GADGET_COLUMNS_UnitCommandMap(COL, RUNTIME, ARRAY, SLOT, INTO) \
    COL(1, Integer, col1)                                              \
    COL(2, Integer, col2)                                              \
    COL(3, Integer, col3)                                              \
    COL(4, Integer, col4)                                              \
    COL(5, TextLines, col5)                                            \
    COL(6, Text, col6)
GADGET_DEFINE_RECORD(UnitCommandMap)

// UnitStatusChange: column 1 is set and cleared by the game logic for fixed record numbers.
#define GADGET_COLUMNS_UnitStatusChange(COL, RUNTIME, ARRAY, SLOT, INTO)                 \
    RUNTIME(1, Flag, col1)    /* set when this status takes effect in the shop battle */ \
    COL(2, Flag, col2)                                                                   \
    COL(3, Flag, col3)                                                                   \
    COL(4, Integer, col4)                                                                \
    COL(5, Integer, col5)                                                                \
    COL(6, Integer, col6)                                                                \
    COL(7, Integer, col7)                                                                \
    COL(8, Integer, col8)                                                                \
    COL(9, Integer, col9)                                                                \
    COL(10, TextLines, col10)                                                            \
    COL(11, Text, col11)                                                                 \
    COL(12, Text, col12)                                                                 \
    COL(13, Text, col13)                                                                 \
    COL(14, Text, col14)                                                                 \
    COL(15, Text, col15)
GADGET_DEFINE_RECORD(UnitStatusChange)

// clang-format on
