#pragma once
#include <array>
#include <cstdint>

// The records of the shop battle. They live beside the game state, never in it: the field is
// emptied whenever the main scene opens, so a save never carries a battle.

// Field geometry: 11 columns across (x) by 28 rows along (y), cells of 48 pixels.
namespace Field {
inline constexpr int kColumns = 11;
inline constexpr int kRows = 28;
inline constexpr int kCell = 48;
inline constexpr double kWidth = kColumns * kCell; // 528 along x
inline constexpr double kLength = kRows * kCell;   // 1344 along y
// Where the field's origin lies on the screen: the field's rows run along the screen's x axis.
inline constexpr int kScreenLeft = 16;
inline constexpr int kScreenTop = 241;
// Columns a placement click may choose.
inline constexpr int kLastPlacementColumn = 8;
} // namespace Field

// What a combatant is.
namespace CombatantKind {
inline constexpr int Unit = 0;
inline constexpr int Customer = 1;
inline constexpr int Thief = 2;
inline constexpr int Fluff = 3;
inline constexpr int Special = 4;
} // namespace CombatantKind

// A visitor row's kind sits in UnitChara column 37, the slot of the technique base of department 9.
inline constexpr int kVisitorKindSlot = 9;

// The timed statuses a combatant can carry, as indexes into Combatant::cooldowns (each active
// while above 0). Skills set them; the damage formula reads them.
namespace Status {
inline constexpr int AttackUp = 0;      // x 1.15 on attack
inline constexpr int AttackDown = 1;    // x 0.85
inline constexpr int AttackRage = 2;    // x 1.5
inline constexpr int AttackBoost = 3;   // x 1.2
inline constexpr int GuardUp = 4;       // attacker side: x 1.15 on the guard it meets
inline constexpr int GuardDown = 5;     // attacker side: x 0.85
inline constexpr int GuardBreak = 6;    // attacker side: x 0.7
inline constexpr int GuardWeak = 7;     // target side: x 0.8
inline constexpr int Weakening = 8;     // attacker: damage x 0.66
inline constexpr int Shield = 9;        // target: damage / 3
inline constexpr int Guard = 10;        // target: damage x 0.8
inline constexpr int Invulnerable = 11; // target: no damage
inline constexpr int Rage = 12;         // attacker on the story map: x 1.25
inline constexpr int Cover = 13;        // target on the story map: x 0.75
inline constexpr int Mark = 14;         // target: x 1.2 on the story map, +15 critical chance
inline constexpr int Exposure = 15;     // target: x 1.2
inline constexpr int Focus = 16;        // attacker: +50 critical chance
inline constexpr int Aim = 17;          // attacker: +15 critical chance
inline constexpr int Stagger = 18;      // target: +15 critical chance
inline constexpr int Count = 19;
} // namespace Status

// One fighter on the field, of either side. Ids are pool indexes.
struct Combatant {
    static constexpr int kEffects = 200;
    static constexpr int kCooldowns = 100;

    bool alive = false;
    double x = 0, y = 0;
    bool isUnit = false;
    bool down = false;
    bool isBoss = false;
    bool firedThisFrame = false;
    int kind = 0;
    int bumon = 0;
    int cellX = 0, cellY = 0;
    int downTimer = 0;
    int charaRow = 0;
    // The UnitEnemy row whose skill effects an enemy would carry. The shop field assigns none, so
    // visitors fight with no skill effects of their own.
    int enemyRow = -1;
    int unitIndex = -1;
    int level = 0;
    double hitPoints = 0;
    int maxHitPoints = 0;
    double charge = 0;
    int chargeMax = 0;
    bool exhausted = false;
    double attackCustomer = 0, attackThief = 0, attackFluff = 0;
    double guardCustomer = 0, guardThief = 0, guardFluff = 0;
    double damageRate = 1, vulnerability = 1;
    double dropRate = 1;
    double speed = 1;
    int shotSkill = 90;
    bool hasShot = false;
    int shotPower = 100;
    int burstCount = 1, burstLeft = 0;
    int reloadLong = 0, reloadShort = 0;
    int range = 0;
    int critBonus = 0;
    int actionTimer = 0;
    int decisionTimer = 0; // frames until the next movement decision
    int chargeTick = 0;
    int targetId = -1, itemTargetId = -1;
    int claimedBy = -1;
    int pierceLock = 0;
    double headingX = 0, headingY = 1;
    int stayTimer = 0; // enemies: frames before a non-boss visitor leaves unserved
    int walkPhase = 0; // offsets the walking frames of neighbours
    int dirtyTick = 0; // frames until the next dirty-cell check
    int regenTick = 0; // frames until the next regeneration
    bool headingForDrop = false;
    uint32_t serial = 0; // tells a reused id from the combatant that held it before
    std::array<int32_t, kEffects> effects{};
    std::array<int32_t, kCooldowns> cooldowns{}; // the first Status::Count are the timed statuses

    // Intrusive cell lists (units and enemies each keep their own).
    int prevInCell = -1, nextInCell = -1;
    bool inCell = false;
};

// A shot in flight, or an explosion left where an explosive shot ended. It carries its shooter
// as it was when it fired: the hit it lands is that shooter's, even after the shooter went down,
// left the field or had its id handed to somebody else.
struct Bullet {
    bool alive = false;
    int ownerId = -1;
    uint32_t ownerSerial = 0;
    double x = 0, y = 0;
    double dirX = 0, dirY = 0;
    int shotRow = 90;
    int lifetime = 0;
    int trailCounter = 0;
    bool explosion = false; // an explosion object: stays in place and hurts once
    int explosionTimer = 0;
    Combatant shooter;
};

// Something dropped by a defeated visitor: experience or a purchase.
struct Drop {
    static constexpr int kExperience = 0;
    static constexpr int kPurchase = 1;

    bool alive = false;
    double x = 0, y = 0;
    double velX = 0, velY = 0;
    int age = 0; // counts down from 40 and rests at 0; collectable below 1
    int content = kExperience;
    int goodsRow = -1;
    double amount = 1; // the victim's drop rate
    int level = 0;
    int multiplier = 1;
    int olderDrop = -1, newerDrop = -1; // creation order: a full pool lets its oldest drop go
    int claimedBy = -1;
    int prevInCell = -1, nextInCell = -1;
    int cellX = 0, cellY = 0;
    bool inCell = false;
};

// One cell of the field: the heads of its two combatant lists and of its drop list, the traffic
// counters that feed the crowd values, and the hazard byte.
struct BattleCell {
    int unitHead = -1;
    int enemyHead = -1;
    int dropHead = -1;
    int unitCount = 0;  // units now in the cell
    int enemyCount = 0; // enemies now in the cell
    int unitTraffic = 0;
    int enemyTraffic = 0;
    double unitCrowd = 0;
    double enemyCrowd = 0;
    uint8_t dirty = 0;
};
