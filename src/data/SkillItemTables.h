#pragma once
// The skill, item and building tables.
// Each table is declared once here: its columns in file order with their kind and field; the
// record struct, the loader, the dumper and the linter are all made from that list.

#include "data/GadgetRecord.h"

// clang-format off

// UnitSkill
#define GADGET_COLUMNS_UnitSkill(COL, RUNTIME, ARRAY, SLOT, INTO)                                              \
    COL(1, Flag, col1)                                                                                         \
    COL(2, Flag, col2)                                                                                         \
    COL(3, Flag, col3)                                                                                         \
    COL(4, Flag, col4)                                                                                         \
    COL(5, Flag, col5)                                                                                         \
    COL(6, Flag, col6)                                                                                         \
    COL(7, Flag, col7)                                                                                         \
    COL(8, Flag, col8)                                                                                         \
    COL(9, Flag, col9)                                                                                         \
    COL(10, Flag, col10)                                                                                       \
    COL(11, Real, col11)                                                                                       \
    COL(12, Integer, shotPowerBonus)      /* shot power bonus in percent, when the row is a combatant's shot */ \
    COL(13, Integer, col13)                                                                                    \
    COL(14, Integer, col14)                                                                                    \
    COL(15, Integer, criticalChance)      /* critical-hit chance in points, when the row is a combatant's shot */ \
    COL(16, Integer, col16)                                                                                    \
    COL(17, Integer, col17)                                                                                    \
    COL(18, Integer, col18)                                                                                    \
    COL(19, Integer, requiredClassGroup)  /* group requirement: the unit's UnitChara row must list it in columns 19 to 23; 0 = none */ \
    COL(20, Integer, requiredDepartment1) /* department requirement 1 (department number; 0 = none) */         \
    COL(21, Integer, requiredDepartment2) /* department requirement 2 (department number; 0 = none) */         \
    COL(22, Integer, exclusiveGroup)      /* exclusive group: two skills that both have 0, or both have 11, cannot be held by one unit together */ \
    COL(23, Integer, col23)                                                                                    \
    COL(24, Integer, icon)                /* icon number of the skill (an ImageIcon record) */                 \
    COL(25, Integer, kind)                /* skill kind (0 ordinary, 2 shot) */                                \
    COL(26, Integer, col26)                                                                                    \
    COL(27, Integer, col27)                                                                                    \
    COL(28, Integer, col28)                                                                                    \
    COL(29, Integer, col29)                                                                                    \
    COL(30, Integer, col30)                                                                                    \
    COL(31, Integer, col31)                                                                                    \
    COL(32, Integer, col32)                                                                                    \
    COL(33, Integer, col33)                                                                                    \
    COL(34, Integer, col34)                                                                                    \
    COL(35, Integer, effectNumber)        /* skill effect number 0 … 199 (the UnitSkillPassive record and the column of the skill-effect table) */ \
    COL(36, Integer, capacityCost)        /* capacity cost */                                                  \
    COL(37, Integer, requiredLevelStep)   /* requirement: unit level in steps of 20, and the department rank needed for columns 20 and 21; progress maximum = column 37 × 20 + 20 */ \
    COL(38, Integer, col38)                                                                                    \
    COL(39, Integer, col39)                                                                                    \
    COL(40, Integer, col40)                                                                                    \
    COL(41, Integer, col41)                                                                                    \
    COL(42, Integer, col42)                                                                                    \
    COL(43, Integer, col43)                                                                                    \
    COL(44, Integer, col44)                                                                                    \
    COL(45, Integer, col45)                                                                                    \
    COL(46, Integer, col46)                                                                                    \
    COL(47, Integer, col47)                                                                                    \
    COL(48, Integer, shotAction1)         /* shot action 1 (a UnitSkillAction row; 0 = none) of a combatant's shot row, valued by column 51: action 16 cuts the target's guard by that percentage, action 30 is the holder's protection against shot power in percent */ \
    COL(49, Integer, shotAction2)         /* shot action 2 (as column 48), valued by column 52 */              \
    COL(50, Integer, effectScope)         /* effect scope: 1 = whole shop, else the unit itself */             \
    COL(51, Integer, valueAtFullTraining) /* effect value at full training; on a shot row also the value of shot action 1 (column 48) */ \
    COL(52, Integer, shotAction2Value)    /* value of shot action 2 (column 49) */                             \
    COL(53, Integer, valueAtZeroTraining) /* effect value at zero training */                                  \
    COL(54, Integer, col54)                                                                                    \
    COL(55, Integer, col55)                                                                                    \
    COL(56, TextLines, col56)                                                                                  \
    COL(57, Text, descriptionFormat)      /* description format */                                             \
    COL(58, Text, col58)                                                                                       \
    COL(59, Text, col59)                                                                                       \
    COL(60, Text, col60)                                                                                       \
    COL(61, Text, col61)                                                                                       \
    COL(62, Text, name)                   /* skill name */                                                     \
    COL(63, Text, secondName)             /* second skill name, used once the use count reaches its limit */
GADGET_DEFINE_RECORD(UnitSkill)

// UnitSkillAction
#define GADGET_COLUMNS_UnitSkillAction(COL, RUNTIME, ARRAY, SLOT, INTO)                            \
    RUNTIME(1, Flag, triggered) /* set the first time a shot action of this number takes effect */ \
    COL(2, Flag, col2)                                                                             \
    COL(3, Flag, col3)                                                                             \
    COL(4, Text, col4)
GADGET_DEFINE_RECORD(UnitSkillAction)

// UnitSkillEffect: loaded only, nothing in the game reads it.
#define GADGET_COLUMNS_UnitSkillEffect(COL, RUNTIME, ARRAY, SLOT, INTO) \
    COL(1, Integer, col1)                                               \
    COL(2, Integer, col2)                                               \
    COL(3, Integer, col3)                                               \
    COL(4, Integer, col4)                                               \
    COL(5, Text, col5)
GADGET_DEFINE_RECORD(UnitSkillEffect)

// UnitSkillOptionShoot
#define GADGET_COLUMNS_UnitSkillOptionShoot(COL, RUNTIME, ARRAY, SLOT, INTO)                                   \
    COL(1, Flag, col1)                                                                                         \
    COL(2, Flag, piercing)               /* piercing: the bullet flies on after a hit */                       \
    COL(3, Flag, firesBullets)           /* the shot fires bullets (otherwise a close-range technique) */      \
    COL(4, Integer, powerAtZeroTraining) /* shot power at no training; enemies use (column 4 + column 5) / 2, units rise from column 4 towards column 5 with training */ \
    COL(5, Integer, powerAtFullTraining) /* shot power at full training */                                     \
    COL(6, Integer, col6)                                                                                      \
    COL(7, Integer, longReload)          /* long reload time */                                                \
    COL(8, Integer, shortReload)         /* short reload time */                                               \
    COL(9, Integer, burstShots)          /* shots per burst */                                                 \
    COL(10, Integer, chargeMaximum)      /* charge maximum in hundreds */                                      \
    COL(11, Integer, col11)                                                                                    \
    COL(12, Integer, col12)                                                                                    \
    COL(13, Integer, hitEffect)          /* hit effect */                                                      \
    COL(14, Integer, trailEffect)        /* trail effect */                                                    \
    COL(15, Integer, launchEffect)       /* launch effect */                                                   \
    COL(16, Integer, areaDamage)         /* above 0: a hit also damages the opponents around the point of impact */ \
    COL(17, Integer, explosionFrames)    /* above 0: the shot is explosive and its explosion stays this many frames */ \
    COL(18, Integer, pierceCooldown)     /* frames during which a pierced opponent cannot be hit again by piercing bullets */ \
    COL(19, Integer, trailInterval)      /* frames between trail effects */                                    \
    COL(20, Integer, spread)             /* spread of the shot direction in hundredths of a radian */          \
    COL(21, Integer, hitSound)           /* hit sound effect */                                                \
    COL(22, Integer, shotSound)          /* shot sound effect, played for units */                             \
    COL(23, Integer, range)              /* range */                                                           \
    COL(24, Integer, bulletSpeed)        /* bullet speed: column 24 / 100 × 36 per frame */                    \
    COL(25, Integer, reloadPercent)      /* reload figure in percent shown in the skill's description */
GADGET_DEFINE_RECORD(UnitSkillOptionShoot)

// UnitSkillPassive: one record per skill-effect number 0 … 199.
#define GADGET_COLUMNS_UnitSkillPassive(COL, RUNTIME, ARRAY, SLOT, INTO)                               \
    RUNTIME(1, Flag, seenAtWork) /* set the first time this skill effect is found working on a unit */ \
    COL(2, Flag, col2)                                                                                 \
    COL(3, Flag, col3)
GADGET_DEFINE_RECORD(UnitSkillPassive)

// UnitItem
#define GADGET_COLUMNS_UnitItem(COL, RUNTIME, ARRAY, SLOT, INTO)                             \
    COL(1, Flag, col1)                                                                       \
    COL(2, Flag, col2)                                                                       \
    COL(3, Flag, col3)                                                                       \
    COL(4, Flag, col4)                                                                       \
    COL(5, Flag, col5)                                                                       \
    COL(6, Flag, col6)                                                                       \
    COL(7, Flag, col7)                                                                       \
    COL(8, Flag, col8)                                                                       \
    COL(9, Integer, col9)                                                                    \
    COL(10, Integer, col10)                                                                  \
    COL(11, Integer, col11)                                                                  \
    COL(12, Integer, col12)                                                                  \
    COL(13, Integer, col13)                                                                  \
    COL(14, Integer, col14)                                                                  \
    COL(15, Integer, col15)                                                                  \
    COL(16, Integer, col16)                                                                  \
    COL(17, Integer, col17)                                                                  \
    COL(18, Integer, col18)                                                                  \
    COL(19, Integer, col19)                                                                  \
    COL(20, Integer, col20)                                                                  \
    COL(21, Integer, col21)                                                                  \
    ARRAY(Integer, keys, 4)                                                                  \
    SLOT(22, Integer, keys, 0, false) /* item key 1 of 4 (0 = none), tested by hasItemKey */ \
    SLOT(23, Integer, keys, 1, false) /* item key 2 of 4 (as column 22) */                   \
    SLOT(24, Integer, keys, 2, false) /* item key 3 of 4 (as column 22) */                   \
    SLOT(25, Integer, keys, 3, false) /* item key 4 of 4 (as column 22) */                   \
    COL(26, Integer, col26)                                                                  \
    COL(27, Integer, col27)                                                                  \
    COL(28, Integer, col28)                                                                  \
    COL(29, Integer, col29)                                                                  \
    COL(30, Integer, col30)                                                                  \
    COL(31, Integer, col31)                                                                  \
    COL(32, Integer, col32)                                                                  \
    COL(33, Integer, col33)                                                                  \
    COL(34, Integer, col34)                                                                  \
    COL(35, Integer, col35)                                                                  \
    COL(36, Integer, col36)                                                                  \
    COL(37, Integer, col37)                                                                  \
    COL(38, Integer, col38)                                                                  \
    COL(39, Integer, col39)                                                                  \
    COL(40, Integer, col40)                                                                  \
    COL(41, Integer, col41)                                                                  \
    COL(42, Integer, col42)                                                                  \
    COL(43, Integer, col43)                                                                  \
    COL(44, TextLines, col44)                                                                \
    COL(45, Text, col45)                                                                     \
    COL(46, Text, col46)
GADGET_DEFINE_RECORD(UnitItem)

// UnitItemElement
#define GADGET_COLUMNS_UnitItemElement(COL, RUNTIME, ARRAY, SLOT, INTO) \
    COL(1, Flag, col1)                                                  \
    COL(2, Flag, col2)                                                  \
    COL(3, Flag, col3)                                                  \
    COL(4, Real, col4)                                                  \
    COL(5, Real, col5)                                                  \
    COL(6, Real, col6)                                                  \
    COL(7, Real, col7)                                                  \
    COL(8, Real, col8)                                                  \
    COL(9, Real, col9)                                                  \
    COL(10, Real, col10)                                                \
    COL(11, Real, col11)                                                \
    COL(12, Real, col12)                                                \
    COL(13, Real, col13)                                                \
    COL(14, Real, col14)                                                \
    COL(15, Real, col15)                                                \
    COL(16, Real, col16)                                                \
    COL(17, Real, col17)                                                \
    COL(18, Real, col18)                                                \
    COL(19, Integer, col19)                                             \
    COL(20, Integer, col20)                                             \
    COL(21, Integer, col21)                                             \
    COL(22, Text, col22)                                                \
    COL(23, Text, col23)                                                \
    COL(24, Text, col24)
GADGET_DEFINE_RECORD(UnitItemElement)

// UnitItemKb: loaded only, nothing in the game reads it.
#define GADGET_COLUMNS_UnitItemKb(COL, RUNTIME, ARRAY, SLOT, INTO) \
    COL(1, Flag, col1)                                             \
    COL(2, Integer, col2)                                          \
    COL(3, Integer, col3)                                          \
    COL(4, Integer, col4)                                          \
    COL(5, Integer, col5)                                          \
    COL(6, Integer, col6)                                          \
    COL(7, Integer, col7)                                          \
    COL(8, Integer, col8)                                          \
    COL(9, TextLines, col9)                                        \
    COL(10, Text, col10)                                           \
    COL(11, Text, col11)                                           \
    COL(12, Text, col12)
GADGET_DEFINE_RECORD(UnitItemKb)

// UnitMapBuild: loaded only, nothing in the game reads it.
#define GADGET_COLUMNS_UnitMapBuild(COL, RUNTIME, ARRAY, SLOT, INTO) \
    COL(1, Flag, col1)                                               \
    COL(2, Flag, col2)                                               \
    COL(3, Integer, col3)                                            \
    COL(4, Integer, col4)                                            \
    COL(5, Integer, col5)                                            \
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
    COL(16, TextLines, col16)                                        \
    COL(17, Text, col17)
GADGET_DEFINE_RECORD(UnitMapBuild)

// UnitMapBuildGroup: loaded only, nothing in the game reads it.
#define GADGET_COLUMNS_UnitMapBuildGroup(COL, RUNTIME, ARRAY, SLOT, INTO) \
    COL(1, Flag, col1)                                                    \
    COL(2, Flag, col2)                                                    \
    COL(3, Flag, col3)                                                    \
    COL(4, Integer, col4)                                                 \
    COL(5, Integer, col5)                                                 \
    COL(6, Integer, col6)                                                 \
    COL(7, Integer, col7)                                                 \
    COL(8, Integer, col8)                                                 \
    COL(9, Integer, col9)                                                 \
    COL(10, Integer, col10)                                               \
    COL(11, Integer, col11)                                               \
    COL(12, Integer, col12)                                               \
    COL(13, Integer, col13)                                               \
    COL(14, Integer, col14)                                               \
    COL(15, Integer, col15)                                               \
    COL(16, Integer, col16)                                               \
    COL(17, Integer, col17)                                               \
    COL(18, Integer, col18)                                               \
    COL(19, Integer, col19)                                               \
    COL(20, Integer, col20)                                               \
    COL(21, TextLines, col21)                                             \
    COL(22, Text, col22)                                                  \
    COL(23, Text, col23)
GADGET_DEFINE_RECORD(UnitMapBuildGroup)

// clang-format on
