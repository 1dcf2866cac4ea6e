/*
 * Tests the unit work interface: moving units between departments, the purchasing trip cycle and
 * its lottery, production and study, experience and skills, story offers and contracts, and the
 * run-length work list. DepartmentWorkTest binds an InterfaceUnitWork to the shared model and
 * records recalls through a hook. Its helpers write table records and save state directly, so each
 * test builds exactly the world it checks. Table-driven tests call SetUp again for every case to
 * start from a fresh model. StoryOfferTest adds a bound InterfaceStoryOffer on top, and several
 * tests reseed Random so they can predict the rolls.
 */
#include "support/UnitModelFixture.h"

#include "gadget/ManagerGadget.h"
#include "save/records/FieldState.h"
#include "sim/economy/InterfaceUnitWork.h"
#include "sim/progress/InterfaceStoryOffer.h"

#include <algorithm>
#include <string>

namespace {

// Fixture whose helpers create units, departments, materials and goods, and read back department
// membership, speech and per-unit work lists.
class DepartmentWorkTest : public UnitModelFixture {
  protected:
    // Table-driven tests call this once per case, so each call rebuilds the model and rebinds the
    // hooks. Nothing here clears the recorded recalls.
    void SetUp() override {
        UnitModelFixture::SetUp();
        // Department state is reset before binding, so membership checks start from the player's
        // reset state and not from whatever an earlier case left.
        player->resetBumons();
        bind(work);
        // The hook is a captureless lambda with a void* context, so it casts the context back to
        // the fixture. It logs the unit and sets it AtHome, which later checks on fieldState
        // depend on.
        work.hooks.recall = [](void* context, int unit) {
            auto* self = static_cast<DepartmentWorkTest*>(context);
            self->recalled.push_back(unit);
            self->unit(unit).fieldState = FieldState::AtHome;
        };
        // The hook's context must be this fixture, or the cast inside the lambda reaches the wrong
        // object.
        work.hooks.context = this;
    }

    // The tables are exposed as const, so the tests cast that away to write the records they need.
    ShopMaterialRecord& material(int i) {
        return const_cast<ShopMaterialRecord&>(sys->tables.shopMaterial[i]);
    }
    ShopMaterialKbRecord& materialKind(int i) {
        return const_cast<ShopMaterialKbRecord&>(sys->tables.shopMaterialKb[i]);
    }
    // A hired unit of its own character row in department d, at full hit points.
    UnitState& hire(int u, int d, int level = 1) {
        // The character row must exist before the unit is pointed at it.
        makeChara(u);
        UnitState& s = unit(u);
        s.charaRow = u;
        s.charaId = u;
        s.bumon = d;
        s.level = level;
        // Total and current are both set to 100, which the refund and study tests use as the base
        // for their hit-point arithmetic.
        s.hp().total = s.hp().current = 100;
        return s;
    }
    // Zero marks an empty member slot. The unit goes into the first one, and nothing happens if
    // the department is full.
    void addMember(int d, int u) {
        for (int32_t& m : bumon(d).members)
            if (m == 0) {
                m = u;
                return;
            }
    }
    // Counts across every department, so a unit listed twice, or in two departments, gives more
    // than 1.
    int memberCount(int u) const {
        int n = 0;
        for (const BumonState& b : sys->save.game.bumons)
            n += static_cast<int>(std::count(std::begin(b.members), std::end(b.members), u));
        return n;
    }
    // Copies the text of each speech bubble the scene gadget holds, in order.
    std::vector<std::string> speech() const {
        std::vector<std::string> texts;
        for (const auto& s : sys->scene.sceneGadget().speech()) texts.push_back(s.text);
        return texts;
    }
    // A destination is usable only with all four set: a valid record, its required rank, the
    // unlocked flag in the game save, and its switch byte at kDestinationSwitchBase + s.
    void openDestination(int s, int baseRank = 0) {
        shopSiire(s).valid = true;
        shopSiire(s).requiredRank = baseRank;
        game().siire[s].unlocked = 1;
        system().setByteAt(InterfaceSiire::kDestinationSwitchBase + static_cast<size_t>(s), 1);
    }
    // Destinations are written in order from slot 0. Slots that aren't listed keep whatever the
    // fixture reset left.
    ShopMaterialRecord& makeMaterial(int m, int rank, int kind, std::initializer_list<int> destinations,
                                     bool scarce = false) {
        ShopMaterialRecord& r = material(m);
        r.valid = true;
        r.index = m;
        r.rank = rank;
        r.category = kind;
        r.scarce = scarce;
        int i = 0;
        // The destinations array is indexed directly, so the list must fit its size.
        for (int s : destinations) r.destinations[static_cast<size_t>(i++)] = s;
        return r;
    }
    // Same pattern as makeMaterial. The discovered flag goes into the game save, which decides
    // whether Development treats the goods as something to invent.
    ShopGoodsRecord& makeGoods(int g, int rank, int category, std::initializer_list<int> materials,
                               bool discovered = true) {
        ShopGoodsRecord& r = shopGoods(g);
        r.valid = true;
        r.index = g;
        r.rank = rank;
        r.category = category;
        int i = 0;
        for (int m : materials) r.materials[static_cast<size_t>(i++)] = m;
        game().goods[g].discovered = discovered ? 1 : 0;
        return r;
    }
    // Per-unit list of found or made things, held by the gadget's work state and read after each
    // step.
    UnitWorkList& list(int u) { return sys->gadget.work.workLists[u]; }

    InterfaceUnitWork work;
    std::vector<int> recalled;
};

// --- the orders page ---

TEST_F(DepartmentWorkTest, OrdersPageLimitsAndMessages) {
    // One row per attempted move of unit 5 from department 3. result is what moveTo must return,
    // and said is the only speech line expected, or nullptr for silence.
    struct Case {
        const char* name;
        int target;
        int level;
        int trait;
        int slotLimit;
        int occupied; // members already in the target
        int levelCap;
        InterfaceUnitWork::Move result;
        const char* said;
    } cases[] = {
        {"free slot", 1, 5, 0, 2, 1, 20, InterfaceUnitWork::Move::Moved, nullptr},
        {"same department", 3, 5, 0, 2, 0, 20, InterfaceUnitWork::Move::Same, nullptr},
        {"doll to 輸送", 6, 5, 33, 2, 0, 20, InterfaceUnitWork::Move::Doll, "人形は出張したくないみたいです"},
        {"doll to 仕入", 7, 5, 33, 2, 0, 20, InterfaceUnitWork::Move::Doll, "人形は出張したくないみたいです"},
        {"doll to 料理", 1, 5, 33, 2, 0, 20, InterfaceUnitWork::Move::Moved, nullptr},
        {"full", 4, 5, 0, 2, 2, 20, InterfaceUnitWork::Move::Full, "この指示はこれ以上出せませんね"},
        {"renovated", 4, 5, 0, 3, 2, 20, InterfaceUnitWork::Move::Moved, nullptr},
        {"slot limit above 10", 4, 5, 0, 99, 10, 999, InterfaceUnitWork::Move::Full,
         "この指示はこれ以上出せませんね"},
        {"above the cap", 9, 21, 0, 2, 0, 20, InterfaceUnitWork::Move::LevelCap,
         "この部門のレベル上限は【20】ですね。<br>配置するには【『投資』】で上限を増やしましょう"},
        {"at the cap", 9, 20, 0, 2, 0, 20, InterfaceUnitWork::Move::Moved, nullptr},
    };
    // SetUp runs per case for a fresh model, and recalled is cleared by hand because SetUp leaves
    // it alone.
    for (const Case& c : cases) {
        SetUp();
        recalled.clear();
        UnitState& u = hire(5, 3, c.level);
        addMember(3, 5);
        // Per the case names, trait 33 is a doll. It is refused for targets 6 and 7 but may move
        // to 1.
        chara(5).traits[0] = c.trait;
        bumon(c.target).slotLimit = c.slotLimit;
        bumon(c.target).levelCap = c.levelCap;
        // Fills the first slots of the target with units 20 and up, hired there, so the slot limit
        // sees them as occupied.
        for (int i = 0; i < c.occupied; ++i) {
            hire(20 + i, c.target);
            bumon(c.target).members[i] = 20 + i;
        }
        // 77 is a marker: a successful move resets the timer to 0, and a refused one leaves it.
        u.workTimer = 77;
        EXPECT_EQ(work.moveTo(5, c.target), c.result) << c.name;
        const bool moved = c.result == InterfaceUnitWork::Move::Moved;
        EXPECT_EQ(u.bumon, moved ? c.target : 3) << c.name;
        EXPECT_EQ(u.workTimer, moved ? 0 : 77) << c.name;
        // Whatever the result, unit 5 is listed exactly once: in 3 if refused, in the target if
        // moved.
        EXPECT_EQ(memberCount(5), 1) << c.name;
        EXPECT_EQ(recalled.size(), moved ? 1u : 0u) << c.name;
        // The orders-seen flag is set only by a successful move.
        EXPECT_EQ(game().flag(InterfaceUnitWork::kOrdersSeenFlag), moved) << c.name;
        if (c.said) {
            EXPECT_TEXTS(speech(), c.said) << c.name;
        } else {
            EXPECT_TRUE(speech().empty()) << c.name;
        }
    }
}

// Sixteen moves in a fixed mixed order, where target 0 means standby. After every move, each unit
// must be in its own department's members exactly once, and nowhere while on standby.
TEST_F(DepartmentWorkTest, MembersStayUniqueWhateverTheOrderOfMoves) {
    for (int u = 1; u <= 4; ++u) hire(u, 10);
    for (int d = 1; d <= 9; ++d) bumon(d).slotLimit = 3;
    const int moves[][2] = {{1, 2}, {2, 2}, {1, 6}, {3, 6}, {1, 2}, {4, 9}, {2, 6}, {3, 1},
                            {4, 4}, {1, 0}, {2, 2}, {3, 0}, {1, 3}, {4, 0}, {2, 1}, {1, 1}};
    for (const auto& move : moves) {
        if (move[1] == 0)
            work.moveToStandby(move[0]);
        else
            work.moveTo(move[0], move[1]);
        for (int u = 1; u <= 4; ++u) {
            const int b = unit(u).bumon;
            EXPECT_EQ(memberCount(u), b == Bumon::Standby ? 0 : 1) << u;
            if (b != Bumon::Standby) {
                EXPECT_EQ(std::count(std::begin(bumon(b).members), std::end(bumon(b).members), u), 1);
            }
        }
    }
    // moveToStandby returns false for a unit already there. The moveTo checks below cover unit 0,
    // unit 200, target 10 and a unit that is only offered.
    EXPECT_FALSE(work.moveToStandby(3)) << "already on standby";
    EXPECT_EQ(work.moveTo(0, 1), InterfaceUnitWork::Move::Invalid);
    EXPECT_EQ(work.moveTo(200, 1), InterfaceUnitWork::Move::Invalid);
    EXPECT_EQ(work.moveTo(1, 10), InterfaceUnitWork::Move::Invalid);
    unit(7).bumon = Bumon::Offered;
    EXPECT_EQ(work.moveTo(7, 1), InterfaceUnitWork::Move::Invalid) << "not hired";
}

// A unit out on the field is recalled through the hook before it changes department. It then sits
// in slot 0 of department 7 and nowhere else.
TEST_F(DepartmentWorkTest, AUnitOnTheFieldIsRecalledBeforeItMoves) {
    UnitState& u = hire(3, 2);
    addMember(2, 3);
    u.fieldState = FieldState::OnField;
    EXPECT_EQ(work.moveTo(3, 7), InterfaceUnitWork::Move::Moved);
    EXPECT_EQ(recalled, std::vector<int>{3});
    EXPECT_EQ(u.fieldState, 0);
    EXPECT_EQ(memberCount(3), 1);
    EXPECT_EQ(bumon(7).members[0], 3);
}

// --- the travel cycle ---

TEST_F(DepartmentWorkTest, TravellersComeHomeWithARefundByTheirHitPoints) {
    // Cases for a unit at work in department 6 with 500 already paid in wages. The unit goes home
    // when hit points are at or below 0, or when 31 things are found. The refund scales the wage
    // by remaining hit points: 500 × 50 / 100 = 250, and nothing is refunded below 0.
    struct Case {
        int hp;
        int found;
        bool home;
        int32_t refund;
    } cases[] = {
        {0, 3, true, 0}, {100, 31, true, 500}, {50, 31, true, 250}, {100, 30, false, 0}, {-5, 0, true, 0}};
    for (const Case& c : cases) {
        SetUp();
        makeMaterial(1, 1, 0, {});
        UnitState& u = hire(4, 6);
        u.fieldState = FieldState::AtWork;
        u.wagePaid = 500;
        u.hp().current = c.hp;
        list(4).add(1, c.found);
        game().money = 1000;
        // One step decides between going home, which pays the refund and hands over the finds, and
        // taking another trip step.
        work.workStep(4);
        if (c.home) {
            EXPECT_EQ(u.fieldState, 0) << c.hp;
            EXPECT_EQ(game().money, 1000 + c.refund) << c.hp;
            // The refund is booked as a negative expense for department 6.
            EXPECT_EQ(game().bumonExpense[6], -c.refund) << c.hp;
            EXPECT_EQ(game().materials[1].count, c.found) << c.hp;
            EXPECT_EQ(list(4).total, 0);
        } else {
            // Thirty finds at full hit points: the unit stays out, and the timer is set for the
            // next trip step.
            EXPECT_EQ(u.fieldState, 4) << "a trip step instead";
            EXPECT_EQ(u.workTimer, InterfaceSiire::kOutTimer);
        }
    }
}

// A unit at 40 of 100 hit points rests at home first. Once healed and off the timer, the next step
// sends it out and pays the wage from workPower.
TEST_F(DepartmentWorkTest, TravellersRestUntilHealedThenLeaveAndPay) {
    UnitState& u = hire(4, 7, 20);
    u.hp().current = 40;
    game().money = 100000;
    work.workStep(4);
    EXPECT_EQ(u.fieldState, 0);
    EXPECT_EQ(u.workTimer, InterfaceUnitWork::kRestTimer);
    EXPECT_GT(u.hp().current, 40);
    // Runs exactly kRestTimer steps so the timer reaches 0.
    for (int i = 0; i < InterfaceUnitWork::kRestTimer; ++i) work.workStep(4);
    EXPECT_EQ(u.workTimer, 0);
    u.hp().current = u.hp().total;
    // Things put on the list before leaving must be gone afterwards, which shows that leaving
    // clears it.
    list(4).add(1, 5);
    const int32_t wage = player->workPower(4);
    ASSERT_GT(wage, 0);
    work.workStep(4);
    EXPECT_EQ(u.fieldState, 4);
    EXPECT_EQ(u.wagePaid, wage);
    EXPECT_EQ(game().money, 100000 - wage);
    EXPECT_EQ(game().bumonExpense[7], wage);
    EXPECT_EQ(list(4).total, 0) << "a new trip starts with an empty list";
}

TEST_F(DepartmentWorkTest, NothingFoundScoldsEveryoneButThePlayerCharacter) {
    // The same empty trip, ending at 0 hit points, for an ordinary row and for the player
    // character. Only the scold line depends on which one it is.
    for (int row : {4, InterfaceUnitWork::kPlayerCharacter}) {
        SetUp();
        UnitState& u = hire(row, 6);
        u.fieldState = FieldState::AtWork;
        u.hp().current = 0;
        work.workStep(row);
        const auto texts = lines();
        const bool scolded = std::any_of(texts.begin(), texts.end(), [](const std::string& t) {
            return t.find("「役たたず～っ！！」") != std::string::npos;
        });
        EXPECT_EQ(scolded, row != InterfaceUnitWork::kPlayerCharacter) << row;
        EXPECT_TRUE(std::any_of(texts.begin(), texts.end(),
                                [](const std::string& t) { return t == "何の成果も得られませんでした！"; }));
    }
}

// A unit with the pocket trait hands over only some of 31 finds.
TEST_F(DepartmentWorkTest, APocketingUnitKeepsSomeFinds) {
    makeMaterial(1, 1, 0, {});
    UnitState& u = hire(4, 6);
    chara(4).traits[1] = InterfaceUnitWork::kPocketTrait;
    u.fieldState = FieldState::AtWork;
    u.hp().current = 0;
    list(4).add(1, 31);
    // Seeding 99 and replaying 31 draws predicts the step: each item is kept unless R(100) < 10.
    // The test assumes the step draws one R(100) per item in this order before any other roll.
    Random::seed(99);
    int kept = 0;
    for (int i = 0; i < 31; ++i) kept += Random::R(100) < 10 ? 0 : 1;
    // Reseeds so workStep sees the same sequence the loop above used.
    Random::seed(99);
    work.workStep(4);
    EXPECT_EQ(game().materials[1].count, kept);
    EXPECT_LT(kept, 31);
}

// --- the trip lottery ---

TEST_F(DepartmentWorkTest, TripLotteryWeights) {
    // Category factors of 100 keep every weight whole, so no rounding roll changes it.
    materialKind(0).valid = true;
    materialKind(0).chanceFactor = 100;
    materialKind(1).valid = true;
    materialKind(1).chanceFactor = 50;
    openDestination(1);
    openDestination(2, 4);
    shopSiire(3).valid = true;        // locked
    makeMaterial(1, 1, 0, {1});       // rank 1 anywhere: 12
    makeMaterial(2, 3, 0, {1});       // rank 3 needs destination rank 2 and technique 2: none
    makeMaterial(3, 3, 0, {2});       // destination rank 4, but the unit's technique is 0
    makeMaterial(4, 2, 0, {3, 1});    // first destination locked, second open: 11
    makeMaterial(5, 1, 0, {1}, true); // scarce: 6
    makeMaterial(6, 2, 1, {1});       // half factor: 5.5 rounds by chance to 5 or 6
    makeMaterial(7, 1, 0, {0});       // nowhere
    makeMaterial(8, 1, 0, {1});       // priority set, never found: 1
    makeMaterial(9, 1, 0, {1});       // priority set, found in an earlier game: 0
    makeMaterial(10, 12, 0, {1});     // rank 12 out of reach
    game().materials[8].priority = 1;
    game().materials[9].priority = 1;
    system().foundMaterial[9] = 1;
    hire(4, Bumon::Purchasing);
    // One weight per material row, filled by fillLottery, which returns their sum.
    int32_t weights[InterfaceSiire::kMaterials];
    InterfaceSiire& siire = work.production.siire;
    const int32_t total = siire.fillLottery(4, weights);
    EXPECT_EQ(weights[1], 12);
    EXPECT_EQ(weights[2], 0);
    EXPECT_EQ(weights[3], 0);
    EXPECT_EQ(weights[4], 11);
    EXPECT_EQ(weights[5], 6);
    EXPECT_TRUE(weights[6] == 5 || weights[6] == 6);
    EXPECT_EQ(weights[7], 0);
    EXPECT_EQ(weights[8], 1);
    EXPECT_EQ(weights[9], 0);
    EXPECT_EQ(weights[10], 0);
    // The total adds up only the nonzero weights above, including whichever rounding material 6
    // got.
    EXPECT_EQ(total, 12 + 11 + 6 + weights[6] + 1);

    // 輸送 doubles what is not scarce; technique rank 2 opens the rank-3 material at destination 2.
    unit(4).bumon = Bumon::Transport;
    // Only the unit's technique rank in Transport is raised.
    unit(4).ginou[Bumon::Transport].rank = 2;
    siire.fillLottery(4, weights);
    EXPECT_EQ(weights[1], 24);
    EXPECT_EQ(weights[3], 20);
    EXPECT_EQ(weights[2], 0) << "destination 1 has rank 0";
    EXPECT_EQ(weights[5], 6) << "scarce: not doubled";
}

TEST_F(DepartmentWorkTest, OnlyTheFirstQualifyingDestinationCounts) {
    // Material 1 lists destination 1 (rank 0) and destination 2 (rank 10). The weight of 12
    // matches destination 1 alone, so later qualifying destinations add nothing.
    materialKind(0).valid = true;
    materialKind(0).chanceFactor = 100;
    openDestination(1);
    openDestination(2, 10);
    makeMaterial(1, 1, 0, {1, 2});
    hire(4, Bumon::Purchasing);
    int32_t weights[InterfaceSiire::kMaterials];
    work.production.siire.fillLottery(4, weights);
    EXPECT_EQ(weights[1], 12);
}

// The destination is valid and unlocked, but its switch byte is never set. No material can be
// drawn, and the step ends the trip: hit points drop to 0, the out timer is set, and the list
// stays empty.
TEST_F(DepartmentWorkTest, ATripWithNothingToFindEndsAtOnce) {
    makeMaterial(1, 1, 0, {1}); // its destination is switched off
    shopSiire(1).valid = true;
    game().siire[1].unlocked = 1;
    UnitState& u = hire(4, Bumon::Purchasing);
    u.fieldState = FieldState::AtWork;
    work.workStep(4);
    EXPECT_EQ(u.hp().current, 0);
    EXPECT_EQ(u.workTimer, InterfaceSiire::kOutTimer);
    EXPECT_EQ(list(4).total, 0);
}

// A Transport unit with 1000 hit points, at stage 1, with one rank-1 material at one open
// destination.
TEST_F(DepartmentWorkTest, ATripStepFindsOneMaterialAndCostsHitPoints) {
    materialKind(0).valid = true;
    materialKind(0).chanceFactor = 100;
    openDestination(1);
    makeMaterial(1, 1, 0, {1});
    UnitState& u = hire(4, Bumon::Transport);
    u.hp().total = u.hp().current = 1000;
    u.fieldState = FieldState::AtWork;
    game().stage = 1;
    work.workStep(4);
    // q = 0 + 0 + 1 + 3: n in 1..5, doubled for 輸送.
    EXPECT_GE(list(4).total, 2);
    EXPECT_LE(list(4).total, 10);
    EXPECT_EQ(list(4).total % 2, 0);
    EXPECT_EQ(list(4).run[0].row, 1);
    // Level 21, no defence: A = 299 is never worn down, so the unit fights until it drops.
    EXPECT_LE(u.hp().current, 0);
}

TEST_F(DepartmentWorkTest, DestinationRanksAndLevelsAreCapped) {
    // A destination on base rank 9 at the level cap of 200 reports rank 10, the highest.
    openDestination(1, 9);
    game().siire[1].siireLevel = 200;
    EXPECT_EQ(work.production.siire.siireRank(1), 10);
    // A level already over 200 is pulled back to 200 by the next experience gain. The system
    // save's best level records the same 200.
    game().siire[1].siireLevel = 500;
    work.production.siire.addSiireExp(1, 50, 1.0);
    EXPECT_EQ(game().siire[1].siireLevel, 200);
    EXPECT_EQ(system().bestSiireLevel[1], 200);
    // Out-of-range destinations 0 and 50 report rank 0.
    EXPECT_EQ(work.production.siire.siireRank(0), 0);
    EXPECT_EQ(work.production.siire.siireRank(50), 0);
}

TEST_F(DepartmentWorkTest, ALevelUpThatKeepsTheRankPostsOnlyTheLine) {
    openDestination(1, 0);
    game().siire[1].siireLevel = 3;
    // The stored experience sits at 2·n³ for the next level n, so one more point levels up. From
    // level 3 to 4 the rank stays the same and no popup appears.
    game().siire[1].siireExp = 2 * 4 * 4 * 4; // the next point passes the need
    work.production.siire.addSiireExp(1, 1, 1.0);
    EXPECT_EQ(game().siire[1].siireLevel, 4);
    EXPECT_TRUE(popups().empty());
    game().siire[1].siireLevel = 19;
    // From level 19 to 20 exactly one popup appears, which the test name ties to a rank change.
    game().siire[1].siireExp = 2 * 20 * 20 * 20;
    work.production.siire.addSiireExp(1, 1, 1.0);
    EXPECT_EQ(game().siire[1].siireLevel, 20);
    EXPECT_EQ(popups().size(), 1u);
}

// --- production ---

TEST_F(DepartmentWorkTest, ProductionChoosesByDepartment) {
    // Materials 1 and 2 are stocked, and material 3 has none. The goods below differ in one
    // property each, and each case lists what scan should offer.
    for (int m = 1; m <= 3; ++m) makeMaterial(m, 1, 0, {});
    game().materials[1].count = 10;
    game().materials[2].count = 10;
    makeGoods(1, 0, 1, {1});        // food
    makeGoods(2, 0, 5, {1});        // ornament
    makeGoods(3, 0, 2, {3});        // medicine, material 3 missing
    makeGoods(4, 5, 1, {2});        // rank 5
    makeGoods(5, 0, 1, {2}, false); // food not yet known
    makeGoods(6, 1, 3, {2});        // priority set
    game().goods[6].priority = 1;
    struct Case {
        int bumon;
        int technique;
        std::vector<int> candidates;
        bool invented;
    } cases[] = {
        {Bumon::Cooking, 0, {1}, false},
        {Bumon::Cooking, 4, {1, 4}, false},
        {Bumon::Production, 0, {2}, false},
        {Bumon::Development, 0, {5}, true},
    };
    for (const Case& c : cases) {
        UnitState& u = hire(4, c.bumon);
        // The same unit 4 is hired again in every case, so all technique ranks are cleared before
        // the case sets its own.
        for (GinouEntry& g : u.ginou) g.rank = 0;
        u.ginou[c.bumon].rank = c.technique;
        InterfaceProduction::Candidates out;
        work.production.scan(4, out);
        // Candidates come back as a count plus an array, compared in order.
        EXPECT_EQ(std::vector<int>(out.goods, out.goods + out.count), c.candidates) << c.bumon;
        EXPECT_EQ(out.invented, c.invented) << c.bumon;
    }
    // Without anything to invent, 開発 makes any goods that passes the rank test.
    game().goods[5].discovered = 1;
    UnitState& u = hire(4, Bumon::Development);
    u.ginou[Bumon::Development].rank = 0;
    InterfaceProduction::Candidates out;
    work.production.scan(4, out);
    // Once goods 5 is discovered, nothing is left to invent, invented stays false, and the list
    // holds every goods passing the rank test. base is then 1.
    EXPECT_EQ(std::vector<int>(out.goods, out.goods + out.count), (std::vector<int>{1, 2, 5}));
    EXPECT_EQ(out.base, 1);
}

TEST_F(DepartmentWorkTest, MakingUsesUpMaterialsAndNeverGoesNegative) {
    // left is the stock after one step. Ordinary goods use three per item and scarce ones use one.
    // A stock of 0 means nothing can be made, and the unit studies instead.
    struct Case {
        bool scarce;
        int32_t stock;
        int32_t left; // after the step, whatever it made
    } cases[] = {{false, 2, 0}, {true, 1, 0}, {false, 0, 0}};
    for (const Case& c : cases) {
        SetUp();
        makeMaterial(1, 1, 0, {}, c.scarce);
        game().materials[1].count = c.stock;
        makeGoods(1, 0, 1, {1});
        UnitState& u = hire(4, Bumon::Cooking);
        u.hp().total = u.hp().current = 100000;
        u.fieldState = FieldState::AtWork;
        work.workStep(4);
        EXPECT_EQ(game().materials[1].count, c.left);
        if (c.stock > 0) {
            EXPECT_GE(list(4).total, 2) << "the rest is made without materials";
        } else {
            EXPECT_EQ(list(4).total, 0) << "study instead";
        }
    }
}

TEST_F(DepartmentWorkTest, OrdinaryMaterialsLoseThreeAndScarceOnesOnePerItem) {
    // Both materials have 9999 in stock so neither runs out. The loss can then be checked as
    // exactly 3 and 1 per item made.
    makeMaterial(1, 1, 0, {});
    makeMaterial(2, 1, 0, {}, true);
    game().materials[1].count = 9999;
    game().materials[2].count = 9999;
    makeGoods(1, 0, 1, {1, 2});
    UnitState& u = hire(4, Bumon::Cooking);
    u.hp().total = u.hp().current = 100000;
    u.fieldState = FieldState::AtWork;
    work.workStep(4);
    const int32_t made = list(4).total;
    EXPECT_GE(made, 2);
    EXPECT_EQ(game().materials[1].count, 9999 - 3 * made);
    EXPECT_EQ(game().materials[2].count, 9999 - made);
}

TEST_F(DepartmentWorkTest, StudyWhenNothingCanBeMade) {
    UnitState& u = hire(4, Bumon::Production, 999); // no level-up changes the maximum meanwhile
    u.hp().total = u.hp().current = 100;
    u.fieldState = FieldState::AtWork;
    work.workStep(4);
    // Studying sets its own timer, costs 20 of 100 hit points, and adds nothing to the list.
    EXPECT_EQ(u.workTimer, InterfaceProduction::kStudyTimer);
    EXPECT_EQ(u.hp().current, 80);
    EXPECT_EQ(list(4).total, 0);
    const auto texts = lines();
    // The study line must name the department, checked here for Production.
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const std::string& t) {
        return t.find("の研究を進めた！") != std::string::npos && t.find("生産") != std::string::npos;
    }));
}

// Undiscovered goods on a Development unit's list. Fifteen things keep the shift going, and
// sixteen end it.
TEST_F(DepartmentWorkTest, AShiftEndsAtSixteenThingsAndHandsThemOver) {
    makeGoods(1, 0, 1, {}, false);
    UnitState& u = hire(4, Bumon::Development);
    u.fieldState = FieldState::AtWork;
    u.wagePaid = 100;
    list(4).add(1, 15);
    work.workStep(4);
    EXPECT_NE(u.fieldState, 0) << "15 things: the shift goes on";
    // Timer and list are reset so the second step starts from the same state with 16 things.
    u.workTimer = 0;
    list(4).clear();
    list(4).add(1, 16);
    work.workStep(4);
    EXPECT_EQ(u.fieldState, 0);
    // All 16 go into the goods stock. The goods becomes discovered, with one popup.
    EXPECT_EQ(game().goods[1].stock, 16);
    EXPECT_TRUE(game().goods[1].discovered);
    EXPECT_EQ(popups().size(), 1u) << "新アイテム発明！";
}

// --- experience and skills ---

TEST_F(DepartmentWorkTest, ExperienceStopsAtTheDepartmentLevelCap) {
    // Experience growth gets its own interface, bound to the same model.
    InterfaceUnitGrowth growth;
    bind(growth);
    UnitState& u = hire(4, Bumon::Cooking, 20);
    bumon(Bumon::Cooking).levelCap = 20;
    // At a level cap of 20, experience piles up but the level holds.
    growth.grantExperience(4, 200, 0);
    EXPECT_EQ(u.level, 20);
    EXPECT_GT(u.exp, 0);
    bumon(Bumon::Cooking).levelCap = 999;
    // With the cap raised, the stored experience plus 200 more lifts the unit to 21.
    growth.grantExperience(4, 200, 0);
    EXPECT_EQ(u.level, 21);
    u.level = 999;
    const int32_t exp = u.exp;
    growth.grantExperience(4, 200, 0);
    EXPECT_EQ(u.exp, exp) << "level 999 gains nothing";
}

TEST_F(DepartmentWorkTest, AutoAssignMovesFreeCapacityIntoSense) {
    InterfaceUnitGrowth growth;
    bind(growth);
    UnitState& u = hire(4, Bumon::Cooking, 5);
    bumon(Bumon::Cooking).levelCap = 999;
    // With the auto-assign option byte set, a level-up moves all free capacity into the Sense
    // growth bonus.
    system().setByteAt(InterfaceUnitGrowth::kAutoAssignOption, 1);
    growth.grantExperience(4, 100, 0);
    EXPECT_EQ(u.level, 6);
    EXPECT_EQ(u.freeCapacity, 0);
    EXPECT_GT(u.stats[Stat::Sense].growthBonus, 0);
}

// Costs and question texts for slot 0. Learning into an empty slot costs the full 5. Switching
// from cost 5 to cost 8 costs the difference, 3. Switching to cost 2 gives −3, and the question
// then names no cost. Skill 0 asks to forget the current skill.
TEST_F(DepartmentWorkTest, SkillCostsAndQuestions) {
    InterfaceUnitGrowth growth;
    bind(growth);
    makeSkill(10).capacityCost = 5;
    skill(10).name = "甲";
    makeSkill(11).capacityCost = 8;
    skill(11).name = "乙";
    makeSkill(12).capacityCost = 2;
    skill(12).name = "丙";
    UnitState& u = hire(4, Bumon::Cooking);
    char text[256];
    EXPECT_EQ(growth.slotChangeCost(4, 0, 10), 5);
    growth.skillQuestion(text, sizeof text, 4, 0, 10);
    EXPECT_EQ(std::string(text), "ボーナスor感性【5点】を消費して、<br>【甲】を習得させますか？");
    u.skillSlots[0].skillId = 10;
    EXPECT_EQ(growth.slotChangeCost(4, 0, 11), 3);
    growth.skillQuestion(text, sizeof text, 4, 0, 11);
    EXPECT_EQ(std::string(text), "ボーナスor感性【3点】を消費して、<br>【乙】に変更させますか？");
    EXPECT_EQ(growth.slotChangeCost(4, 0, 12), -3);
    growth.skillQuestion(text, sizeof text, 4, 0, 12);
    EXPECT_EQ(std::string(text), "【丙】に変更させますか？");
    growth.skillQuestion(text, sizeof text, 4, 0, 0);
    EXPECT_EQ(std::string(text), "【甲】を忘却しますか？");
}

TEST_F(DepartmentWorkTest, LearningTakesTheShortfallFromSense) {
    InterfaceUnitGrowth growth;
    bind(growth);
    makeSkill(10).capacityCost = 5;
    UnitState& u = hire(4, Bumon::Cooking);
    // Recalculating first gives the unit its derived values before the test overrides sense and
    // free capacity.
    player->unitChara.recalculate(4, true);
    u.stats[Stat::Sense].growthBonus = 10;
    u.freeCapacity = 2;
    // recalculation inside rebuilds free capacity, so read the bonus before it runs again
    ASSERT_TRUE(growth.applySkillChoice(4, 1, 10));
    EXPECT_EQ(u.skillSlots[1].skillId, 10);
    EXPECT_EQ(u.skillSlots[1].skillProgress, 1);
    EXPECT_EQ(u.stats[Stat::Sense].growthBonus, 7);
    EXPECT_EQ(system().carryOver[4].rememberedSkills[1], 10);
    // Forgetting clears both the slot and the remembered skill, so memory cannot bring it back.
    ASSERT_TRUE(growth.applySkillChoice(4, 1, 0));
    EXPECT_EQ(u.skillSlots[1].skillId, 0) << "forgotten, and not restored from memory";
    EXPECT_EQ(system().carryOver[4].rememberedSkills[1], 0);
    EXPECT_FALSE(growth.applySkillChoice(4, 1, 0)) << "nothing to forget";
    // Slot 4 and skill 299 are both rejected.
    EXPECT_FALSE(growth.applySkillChoice(4, 4, 10));
    EXPECT_FALSE(growth.applySkillChoice(4, 0, 299)) << "no such skill";
}

// --- offers and contracts ---

class StoryOfferTest : public DepartmentWorkTest {
  protected:
    // Extends the fixture's SetUp, binds the offer interface, and turns on the support-tab flag
    // before each test.
    void SetUp() override {
        DepartmentWorkTest::SetUp();
        bind(offers);
        game().setFlag(GameFlag::SupportTab, true);
    }
    InterfaceStoryOffer offers;
};

// Each case sets a stage and the events seen, then checks one unit's price, where 0 means not
// offered. The shop buy flag must agree with the price, and offerStory returns false in every
// case.
TEST_F(StoryOfferTest, OffersByStageAndTheLaterPrice) {
    struct Case {
        int stage;
        std::vector<int> seen;
        int unit;
        int32_t price; // 0 = not offered
    } cases[] = {
        {1, {40}, 1, 50000}, {1, {}, 1, 0},          {8, {274, 142}, 14, 20000000}, {8, {274}, 14, 0},
        {10, {322}, 14, 1},  {3, {88}, 4, 30000000}, {11, {}, 15, 500000000},       {4, {119}, 6, 1000000},
    };
    for (const Case& c : cases) {
        SetUp();
        game().stage = c.stage;
        for (int e : c.seen) game().eventSeen[e] = 1;
        EXPECT_FALSE(offers.offerStory());
        // Prices are compared exactly. For example, stage 8 offers unit 14 at 20000000 only when
        // both events 274 and 142 were seen.
        EXPECT_EQ(game().befriendPrice[c.unit], c.price) << c.stage << " " << c.unit;
        EXPECT_EQ(game().shopBuyOpen[c.unit] != 0, c.price != 0) << c.stage << " " << c.unit;
    }
    // Stage 8's price is replaced by stage 10's.
    game().stage = 8;
    game().eventSeen[274] = game().eventSeen[142] = game().eventSeen[322] = 1;
    offers.offerStory();
    game().stage = 10;
    offers.offerStory();
    EXPECT_EQ(game().befriendPrice[14], 1);
}

TEST_F(StoryOfferTest, ContractChargesTheOfferedWage) {
    // Unit 30 at level 15: the price is 2.1 × (15 − 10) × 120 = 1260, truncated to an int.
    UnitState& u = hire(30, Bumon::Offered, 15);
    const int32_t price = offers.contractPrice(30);
    EXPECT_EQ(price, static_cast<int32_t>(2.1 * (15 - 10) * 120.0));
    // One short of the price: the unit stays offered, and the money line is spoken.
    game().money = price - 1;
    EXPECT_EQ(offers.signContract(30), InterfaceStoryOffer::Contract::NotEnoughMoney);
    EXPECT_EQ(u.bumon, Bumon::Offered);
    EXPECT_TEXTS(speech(), "資金が足りませんね");
    // Signing takes exactly the price, leaving the extra 7, and moves the unit to standby.
    game().money = price + 7;
    EXPECT_EQ(offers.signContract(30), InterfaceStoryOffer::Contract::Signed);
    EXPECT_EQ(u.bumon, Bumon::Standby);
    EXPECT_EQ(game().money, 7);
    // The contract leaves its play-through mark in the system save's kept bytes.
    EXPECT_EQ(system().byteAt(21454 + 30), 1);
    EXPECT_TRUE(system().playThroughMark(30));
    // A second contract for the same unit is refused because it is no longer offered.
    EXPECT_EQ(offers.signContract(30), InterfaceStoryOffer::Contract::NotOffered);
    // An offered unit whose character row is not valid can't be signed either.
    UnitState& ghost = unit(31);
    ghost.bumon = Bumon::Offered;
    ghost.charaRow = 31; // no valid character row
    EXPECT_EQ(offers.signContract(31), InterfaceStoryOffer::Contract::NotOffered);
}

// Characters the shop had in an earlier play-through come back once event 26 has been seen; 23
// and 24 only as a pair, 20 without waiting for the story; a unit hired in this play-through is
// not offered again.
TEST_F(StoryOfferTest, PlayThroughMarksOfferUnitsAgain) {
    // Each case sets marks, optionally event 26, and checks one unit's price at stage 9. Event 26
    // gates every mark except 20's, and 23 is only offered when 24 is marked too.
    struct Case {
        std::vector<int> marks;
        bool event26;
        int unit;
        int32_t price; // 0 = not offered
    } cases[] = {
        {{6}, true, 6, 100000000},
        {{6}, false, 6, 0},
        {{7}, true, 7, 30000000},
        {{23}, true, 23, 0},
        {{23, 24}, true, 23, 40000000},
        {{23, 24}, true, 24, 10000000},
        {{8}, true, 8, 20000000},
        {{17}, true, 17, 10},
        {{19}, true, 19, 10},
        {{20}, false, 20, 1000000},
        {{}, true, 6, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        game().stage = 9; // a stage without offers of its own
        for (int m : c.marks) EXPECT_TRUE(system().setPlayThroughMark(m));
        if (c.event26) game().eventSeen[26] = 1;
        EXPECT_FALSE(offers.offerStory());
        EXPECT_EQ(game().befriendPrice[c.unit], c.price) << c.unit;
        EXPECT_EQ(game().shopBuyOpen[c.unit] != 0, c.price != 0) << c.unit;
    }
    // A marked unit that is already hired here is not offered again. The last checks cover mark
    // limits: set once, none past unit 99, and unit 0 unmarked.
    SetUp();
    game().stage = 9;
    game().eventSeen[26] = 1;
    system().setPlayThroughMark(6);
    hire(6, Bumon::Standby, 10);
    offers.offerStory();
    EXPECT_EQ(game().befriendPrice[6], 0) << "already in the shop";
    EXPECT_FALSE(system().setPlayThroughMark(6)) << "set once";
    EXPECT_FALSE(system().setPlayThroughMark(100)) << "no mark beyond unit 99";
    EXPECT_FALSE(system().playThroughMark(0));
}

// The story bytes of stages 2 and 6 are their goal bytes: stage 2's last turn starts event 18
// while its goal is open, stage 6 starts event 217 once its goal is reached.
TEST_F(StoryOfferTest, StoryBytesOfStagesTwoAndSix) {
    // Each case checks which event offerStory starts, if any, for stage 2's last turn or for stage
    // 6.
    struct Case {
        int stage;
        int turnsLeft;
        std::vector<int> seen;
        int goalFlag; // set before the check, 0 none
        int started;  // the event that ends the check, 0 none
    } cases[] = {
        {2, 0, {19}, 0, 18},
        {2, 0, {19}, GameFlag::StageTwoStory, 0},
        {2, 1, {19}, 0, 0},
        {6, 6, {88}, GameFlag::StageSixStory, 217},
        {6, 6, {88}, 0, 0},
        {6, 6, {}, GameFlag::StageSixStory, 0},        // the stage-6 story waits for event 88
        {6, 6, {88, 217}, GameFlag::StageSixStory, 0}, // once only
    };
    for (const Case& c : cases) {
        SetUp();
        // The event log is cleared so startedEvents holds only what this check starts.
        sys->event.reset();
        game().stage = c.stage;
        game().turnsLeft = c.turnsLeft;
        game().dayClock = 50;
        for (int e : c.seen) game().eventSeen[e] = 1;
        if (c.goalFlag != 0) game().setFlag(c.goalFlag, true);
        offers.offerStory(); // the events have no script here, so none of them ends the check
        const std::vector<int>& started = sys->event.startedEvents();
        if (c.started != 0) {
            EXPECT_EQ(started, std::vector<int>{c.started}) << c.stage << " " << c.goalFlag;
        } else {
            EXPECT_TRUE(started.empty()) << c.stage << " " << c.goalFlag;
        }
    }
}

// The first-hire scene of units 2, 41 and 54 (event 451) needs one of them in a department and,
// before event 78, either event 92 or a play-through mark of one of them in the system save.
TEST_F(StoryOfferTest, FirstHireSceneOfUnitTwo) {
    // Each case picks the unit in standby, the mark, and the events seen, then counts how often
    // event 451 starts.
    struct Case {
        const char* name;
        int unit; // hired into standby, 0 none
        int mark; // play-through mark set, 0 none
        std::vector<int> seen;
        bool starts;
    } cases[] = {
        {"introduced by the story", 2, 0, {92}, true},     {"known from a play-through", 2, 2, {}, true},
        {"another of the three, known", 54, 41, {}, true}, {"neither introduced nor known", 41, 0, {}, false},
        {"mark of another unit", 2, 3, {}, false},         {"not in the shop", 0, 2, {92}, false},
        {"after event 78", 2, 2, {92, 78}, false},
    };
    for (const Case& c : cases) {
        // Tags each assertion with the case name, since the cases share one loop.
        SCOPED_TRACE(c.name);
        SetUp();
        sys->event.reset();
        game().stage = 9; // a stage without offers of its own
        if (c.unit != 0) hire(c.unit, Bumon::Standby, 10);
        if (c.mark != 0) system().setPlayThroughMark(c.mark);
        for (int e : c.seen) game().eventSeen[e] = 1;
        offers.offerStory();
        const std::vector<int>& started = sys->event.startedEvents();
        EXPECT_EQ(std::count(started.begin(), started.end(), 451), c.starts ? 1 : 0);
    }
}

// --- the work list ---

TEST(UnitWorkListTest, RunsMergeAndAFullListKeepsWhatItHolds) {
    // Adds to the same row as the last run merge: 2 + 4 makes one run of 6, and row 5 opens a
    // second run.
    UnitWorkList list;
    list.add(3, 2);
    list.add(3, 4);
    list.add(5, 1);
    EXPECT_EQ(list.total, 7);
    EXPECT_EQ(list.runs, 2);
    EXPECT_EQ(list.run[0].count, 6);
    // A negative row and a zero count are both ignored, and the total stays 7.
    list.add(-1, 3);
    list.add(4, 0);
    EXPECT_EQ(list.total, 7);
    // Alternating rows 8 and 9 open a new run each time until all kRuns are used. The last run
    // holds row 9.
    for (int i = 2; i < UnitWorkList::kRuns; ++i) list.add(i % 2 == 0 ? 8 : 9, 1);
    EXPECT_EQ(list.runs, UnitWorkList::kRuns);
    const int32_t full = list.total;
    // With every run used, a row other than the last run's is dropped.
    list.add(8, 5);
    EXPECT_EQ(list.total, full) << "no run is left for another row";
    list.add(9, 5);
    EXPECT_EQ(list.total, full + 5) << "the last run still grows";
    list.clear();
    // After clear, a single add of 70000 fills three runs, so one run's count is bounded below
    // that.
    list.add(1, 70000);
    EXPECT_EQ(list.total, 70000);
    EXPECT_EQ(list.runs, 3);
}

} // namespace
