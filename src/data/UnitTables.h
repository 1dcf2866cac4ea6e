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
    COL(5, Real, workRate)                      /* work rate: factor of the unit's work power */               \
    COL(6, Real, growthRateStat5)               /* growth rate of stat entry 5 */                              \
    COL(7, Real, growthRateStat7)               /* growth rate of stat entry 7 */                              \
    COL(8, Real, growthRateStat3)               /* growth rate of stat entry 3 */                              \
    COL(9, Real, growthRateStat1)               /* growth rate of stat entry 1 */                              \
    COL(10, Real, growthRateStat4)              /* growth rate of stat entry 4 */                              \
    COL(11, Real, growthRateStat2)              /* growth rate of stat entry 2 */                              \
    COL(12, Real, growthRateStat6)              /* growth rate of stat entry 6 */                              \
    COL(13, Integer, col13)                                                                                    \
    COL(14, Integer, portraitFace)              /* face number (an ImageCharaTatieFace record) of the unit's standing portrait on its detail page */ \
    COL(15, Integer, eventChara)                /* EventChara record whose dot sprite (EventChara column 6) draws the character */ \
    COL(16, Integer, col16)                                                                                    \
    COL(17, Integer, col17)                                                                                    \
    COL(18, Integer, listGroup)                 /* list group 0 … 19: hired units are listed in order of this column, then of record number */ \
    ARRAY(Integer, classGroups, 5)                                                                             \
    SLOT(19, Integer, classGroups, 0, false)    /* group id 1 of 5, matched against the group requirement of a skill (UnitSkill column 19) */ \
    SLOT(20, Integer, classGroups, 1, false)    /* group id 2 of 5, matched against the group requirement of a skill (UnitSkill column 19) */ \
    SLOT(21, Integer, classGroups, 2, false)    /* group id 3 of 5, matched against the group requirement of a skill (UnitSkill column 19) */ \
    SLOT(22, Integer, classGroups, 3, false)    /* group id 4 of 5, matched against the group requirement of a skill (UnitSkill column 19) */ \
    SLOT(23, Integer, classGroups, 4, false)    /* group id 5 of 5, matched against the group requirement of a skill (UnitSkill column 19) */ \
    COL(24, Integer, col24)                                                                                    \
    COL(25, Integer, col25)                                                                                    \
    COL(26, Integer, col26)                                                                                    \
    COL(27, Integer, col27)                                                                                    \
    ARRAY(Integer, techniqueBases, 10)                                                                         \
    SLOT(28, Integer, techniqueBases, 0, false) /* technique base of department 0 (columns 28 to 37: department = column − 28) */ \
    SLOT(29, Integer, techniqueBases, 1, false) /* technique base of department 1 */                           \
    SLOT(30, Integer, techniqueBases, 2, false) /* technique base of department 2 */                           \
    SLOT(31, Integer, techniqueBases, 3, false) /* technique base of department 3 */                           \
    SLOT(32, Integer, techniqueBases, 4, false) /* technique base of department 4 */                           \
    SLOT(33, Integer, techniqueBases, 5, false) /* technique base of department 5 */                           \
    SLOT(34, Integer, techniqueBases, 6, false) /* technique base of department 6 */                           \
    SLOT(35, Integer, techniqueBases, 7, false) /* technique base of department 7 */                           \
    SLOT(36, Integer, techniqueBases, 8, false) /* technique base of department 8 */                           \
    SLOT(37, Integer, techniqueBases, 9, false) /* technique base of department 9; for a visitor row also the visitor kind: 1 customer, 2 thief, 3 fluff-ball, 4 special visitor */ \
    COL(38, Integer, placementCost)             /* placement cost on the shop-battle field */                  \
    COL(39, Integer, minReputation)             /* minimum reputation for a visitor row */                     \
    COL(40, Integer, col40)                                                                                    \
    COL(41, Integer, col41)                                                                                    \
    COL(42, Integer, col42)                                                                                    \
    COL(43, Integer, col43)                                                                                    \
    COL(44, Integer, col44)                                                                                    \
    COL(45, Integer, col45)                                                                                    \
    COL(46, Integer, col46)                                                                                    \
    COL(47, Integer, col47)                                                                                    \
    COL(48, Integer, col48)                                                                                    \
    COL(49, Integer, visitorDamageRate)         /* visitor damage rate in percent */                           \
    COL(50, Integer, visitorVulnerability)      /* visitor vulnerability in percent */                         \
    COL(51, Integer, visitorDropRate)           /* visitor drop rate in percent */                             \
    COL(52, Integer, visitorHitPointFactor)     /* visitor hit-point factor in percent; 0 or below = none */   \
    COL(53, Integer, col53)                                                                                    \
    COL(54, Integer, col54)                                                                                    \
    COL(55, Integer, col55)                                                                                    \
    COL(56, Integer, col56)                                                                                    \
    COL(57, Integer, col57)                                                                                    \
    COL(58, Integer, col58)                                                                                    \
    COL(59, Integer, col59)                                                                                    \
    COL(60, Integer, col60)                                                                                    \
    COL(61, Integer, col61)                                                                                    \
    ARRAY(Integer, traits, 4)                                                                                  \
    SLOT(62, Integer, traits, 0, false)         /* trait id 1 of 4 (a UnitCharaTokusei row; 0 = none) */       \
    SLOT(63, Integer, traits, 1, false)         /* trait id 2 of 4 (a UnitCharaTokusei row; 0 = none) */       \
    SLOT(64, Integer, traits, 2, false)         /* trait id 3 of 4 (a UnitCharaTokusei row; 0 = none) */       \
    SLOT(65, Integer, traits, 3, false)         /* trait id 4 of 4 (a UnitCharaTokusei row; 0 = none) */       \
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
#define GADGET_COLUMNS_UnitCharaLove(COL, RUNTIME, ARRAY, SLOT, INTO)                                                                                     \
    ARRAY(Integer, partners, 6)                                                                                                                           \
    SLOT(1, Integer, partners, 0, false) /* character number 1 of 6 whose relationship value with this record's character is held at the maximum 10000 */ \
    SLOT(2, Integer, partners, 1, false) /* character number 2 of 6 whose relationship value with this record's character is held at the maximum 10000 */ \
    SLOT(3, Integer, partners, 2, false) /* character number 3 of 6 whose relationship value with this record's character is held at the maximum 10000 */ \
    SLOT(4, Integer, partners, 3, false) /* character number 4 of 6 whose relationship value with this record's character is held at the maximum 10000 */ \
    SLOT(5, Integer, partners, 4, false) /* character number 5 of 6 whose relationship value with this record's character is held at the maximum 10000 */ \
    SLOT(6, Integer, partners, 5, false) /* character number 6 of 6 whose relationship value with this record's character is held at the maximum 10000 */
GADGET_DEFINE_RECORD(UnitCharaLove)

// UnitCharaTokusei
#define GADGET_COLUMNS_UnitCharaTokusei(COL, RUNTIME, ARRAY, SLOT, INTO)                          \
    COL(1, Real, col1)                                                                            \
    COL(2, Real, col2)                                                                            \
    COL(3, Real, col3)                                                                            \
    COL(4, Real, col4)                                                                            \
    COL(5, Real, col5)                                                                            \
    COL(6, Real, col6)                                                                            \
    COL(7, Real, col7)                                                                            \
    COL(8, Real, col8)                                                                            \
    COL(9, Integer, col9)                                                                         \
    COL(10, Integer, col10)                                                                       \
    COL(11, Integer, col11)                                                                       \
    COL(12, Integer, col12)                                                                       \
    COL(13, Integer, col13)                                                                       \
    COL(14, Integer, col14)                                                                       \
    COL(15, Integer, col15)                                                                       \
    COL(16, Integer, col16)                                                                       \
    COL(17, Integer, col17)                                                                       \
    COL(18, Integer, col18)                                                                       \
    COL(19, TextLines, description) /* trait description (three lines) shown on the unit pages */ \
    COL(20, Text, name)             /* trait name shown on the unit pages */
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
    COL(1, Text, name) /* department name (record d is department d) */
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
#define GADGET_COLUMNS_UnitStatusChange(COL, RUNTIME, ARRAY, SLOT, INTO)                  \
    RUNTIME(1, Flag, inEffect) /* set when this status takes effect in the shop battle */ \
    COL(2, Flag, col2)                                                                    \
    COL(3, Flag, col3)                                                                    \
    COL(4, Integer, col4)                                                                 \
    COL(5, Integer, col5)                                                                 \
    COL(6, Integer, col6)                                                                 \
    COL(7, Integer, col7)                                                                 \
    COL(8, Integer, col8)                                                                 \
    COL(9, Integer, col9)                                                                 \
    COL(10, TextLines, col10)                                                             \
    COL(11, Text, col11)                                                                  \
    COL(12, Text, col12)                                                                  \
    COL(13, Text, col13)                                                                  \
    COL(14, Text, col14)                                                                  \
    COL(15, Text, col15)
GADGET_DEFINE_RECORD(UnitStatusChange)

// clang-format on
