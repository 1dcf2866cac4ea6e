/*
 * Exercises the effect player and the direction queue of InterfaceDirect over tables filled by
 * hand. Drawing goes to a recording platform, so each particle draw can be read back by its image
 * handle. SetUp builds the game systems, points graphics at the recording platform, seeds the
 * random source, marks image row 500 usable and binds the direction to the systems. It then clears
 * the records. The row accessors let each test write rows in place, effectWithEmitter fills one
 * effect and one emitter with small known numbers, and drawnAlphas reads and clears the recorded
 * draws between frames.
 */
#include "app/GameSystems.h"
#include "data/GadgetTableSet.h"
#include "effect/InterfaceDirect.h"
#include "platform/Random.h"
#include "platform/RecordingPlatform.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// Directions and effects over empty tables, drawn on the recording back end.
class EffectDirectTest : public ::testing::Test {
  protected:
    void SetUp() override {
        sys = std::make_unique<GameSystems>();
        sys->graphics.init(&platform, &sys->tables);
        // A fixed seed keeps the random parts of spawning the same on every run.
        Random::seed(5);
        // Every test emitter draws image 500, and its handle 77 is what drawnAlphas filters on, so
        // particle draws can be told from anything else drawn.
        image(500).valid = true;
        image(500).handle = 77; // a handle cut by hand
        image(500).cellWidth = 16;
        image(500).cellHeight = 16;
        direct = std::make_unique<InterfaceDirect>();
        // The first slot gets null; every other pointer comes from the same GameSystems, so the
        // direction's effects draw through the recording platform set up above.
        direct->bindContext(nullptr, &sys->gadget, &sys->event, &sys->graphics, &sys->scene.sceneGadget(),
                            &sys->sound, &sys->save, &sys->scene.params(), &sys->tables);
        // Clearing after set-up means the records a test reads begin with its own frames.
        platform.clearRecords();
    }

    // The tables hand out const rows; these casts let a test write a row before the code under
    // test reads it.
    EffectRecord& effect(int i) { return const_cast<EffectRecord&>(sys->tables.effect[i]); }
    EffectParticleEmitterRecord& emitter(int i) {
        return const_cast<EffectParticleEmitterRecord&>(sys->tables.effectParticleEmitter[i]);
    }
    ImageRecord& image(int i) { return const_cast<ImageRecord&>(sys->tables.image[i]); }
    DirectInfoRecord& info(int i) { return const_cast<DirectInfoRecord&>(sys->tables.directInfo[i]); }

    // Effect e with one emitter row r of the given spread pattern.
    EffectParticleEmitterRecord& effectWithEmitter(int e, int r, int pattern) {
        effect(e).valid = true;
        // The instance lives 20 frames, longer than the emitter's 5 and the particles' 8, so frame
        // counts in the tests are set by the emitter and particle lives.
        effect(e).life = 20;
        EffectParticleEmitterRecord& em = emitter(r);
        em.valid = true;
        em.enabled = true;
        em.effect = e;
        em.spreadPattern = pattern;
        em.emitterLife = 5;       // emitter life
        em.spawnInterval = 100;   // one spawn only
        em.particleLife = 8;      // particle life
        em.particlesPerSpawn = 3; // particles per spawn
        em.image = 500;
        // Start and end scale and size are all 1, so a particle's size does not change over its
        // life.
        em.scaleXEnd = em.scaleXStart = em.scaleYEnd = em.scaleYStart = 1;
        em.sizeXMax = em.sizeXMin = em.sizeYMax = em.sizeYMin = 1;
        em.speedDamping = 1;
        return em;
    }

    // The blend parameters of the particle pictures drawn since the last look.
    std::vector<int> drawnAlphas() {
        std::vector<int> alphas;
        // Only draws with handle 77 are kept, in draw order, and the records are cleared on each
        // call, so one call returns one frame's particle blends.
        for (const auto& call : platform.draws)
            if (call.handle == 77) alphas.push_back(call.blendParam);
        platform.clearRecords();
        return alphas;
    }

    RecordingPlatform platform;
    std::unique_ptr<GameSystems> sys;
    std::unique_ptr<InterfaceDirect> direct;
};

TEST_F(EffectDirectTest, ParticlesLiveFadeAndDieWithTheirEffect) {
    effectWithEmitter(40, 1, 0).lateFade = true; // opaque until the last quarter
    InterfaceEffect& fx = direct->effect;
    ASSERT_GE(fx.start(40, 0, 100, 200, 0, nullptr, nullptr), 0);
    std::vector<int> counts;
    std::vector<std::vector<int>> alphas;
    // 21 frames cover the instance's life of 20 plus one, so the last checks see it ended.
    for (int frame = 1; frame <= 21; ++frame) {
        fx.draw(true);
        counts.push_back(fx.liveParticles());
        alphas.push_back(drawnAlphas());
    }
    // Three particles spawn on the first frame and live 7 drawn frames of their 8.
    EXPECT_EQ(counts[0], 3);
    EXPECT_EQ(counts[6], 3);
    // counts[7] is the eighth frame, where particles of life 8 are gone.
    EXPECT_EQ(counts[7], 0);
    // With lateFade the blend stays 255 until the remaining life enters the last quarter of 8,
    // that is 2; at 1 remaining the blend is 255 * 1 / 2, truncated to 127.
    EXPECT_EQ(alphas[0], (std::vector<int>{255, 255, 255}));
    EXPECT_EQ(alphas[5], (std::vector<int>{255, 255, 255}));
    EXPECT_EQ(alphas[6], (std::vector<int>{127, 127, 127})); // life 1 of a quarter of 2
    EXPECT_TRUE(alphas[7].empty());
    EXPECT_EQ(fx.liveEmitters(), 0); // the emitter's own life was 5 frames
    EXPECT_EQ(fx.liveInstances(), 0);
}

TEST_F(EffectDirectTest, SpreadPatternsShareTheEmitterSlots) {
    effectWithEmitter(41, 2, 8);
    InterfaceEffect& fx = direct->effect;
    fx.start(41, 0, 0, 0, 0, nullptr, nullptr);
    // Pattern 8 makes one emitter row fill 128 emitter slots on a single start; a second start
    // takes the pool up to its size kEmitters.
    EXPECT_EQ(fx.liveEmitters(), 128);
    fx.start(41, 0, 0, 0, 0, nullptr, nullptr);
    EXPECT_EQ(fx.liveEmitters(), InterfaceEffect::kEmitters);
    EXPECT_GE(fx.start(41, 0, 0, 0, 0, nullptr, nullptr), 0); // the instance runs without emitters
    EXPECT_EQ(fx.liveEmitters(), InterfaceEffect::kEmitters);
    // stop(-1) ends every instance and frees all their emitters.
    fx.stop(-1);
    EXPECT_EQ(fx.liveEmitters(), 0);
    EXPECT_EQ(fx.liveInstances(), 0);
}

TEST_F(EffectDirectTest, CentredEffectIgnoresThePositionAndLoopsUntilStopped) {
    EffectParticleEmitterRecord& em = effectWithEmitter(42, 3, 0);
    em.spawnInterval = 0; // spawn every frame
    em.particleLife = 50;
    effect(42).fullScreen = true;
    effect(42).loop = true;
    effect(42).life = 3;
    InterfaceEffect& fx = direct->effect;
    fx.start(42, 0, 10, 10, 0, nullptr, nullptr);
    fx.draw(true);
    ASSERT_GT(fx.liveParticles(), 0);
    const InterfaceEffect::Particle& first = fx.particle(fx.liveParticleSlot(0));
    // With fullScreen the spawn point is 640, 360, not the 10, 10 passed to start.
    EXPECT_DOUBLE_EQ(first.x, 640);
    EXPECT_DOUBLE_EQ(first.y, 360);
    for (int i = 0; i < 20; ++i) fx.draw(true);
    const int live = fx.liveParticles();
    EXPECT_GT(live, 30); // the instance outlived its 3 frames and kept spawning
    // Stopping by effect row 42 removes the looping instance and all its particles at once.
    fx.stop(42);
    EXPECT_EQ(fx.liveParticles(), 0);
    EXPECT_EQ(fx.liveInstances(), 0);
}

TEST_F(EffectDirectTest, BadRowsStartNothing) {
    InterfaceEffect& fx = direct->effect;
    // Negative rows and rows past the table both return -1 without starting anything.
    EXPECT_EQ(fx.start(-1, 0, 0, 0, 0, nullptr, nullptr), -1);
    EXPECT_EQ(fx.start(100000, 0, 0, 0, 0, nullptr, nullptr), -1);
    EffectParticleEmitterRecord& em = effectWithEmitter(43, 4, 0);
    em.image = 99999;    // no such picture
    em.particleLife = 0; // no life at all
    // The start goes ahead, but with an unknown image and zero particle life no draw with handle
    // 77 is recorded over five frames.
    fx.start(43, 0, 0, 0, 0, nullptr, nullptr);
    for (int i = 0; i < 5; ++i) fx.draw(true);
    EXPECT_TRUE(drawnAlphas().empty());
}

TEST_F(EffectDirectTest, DirectionStepsRunAfterTheirDelays) {
    effectWithEmitter(44, 5, 0);
    // Delays count updates: 0 runs on the first update, and a delay d otherwise runs on update d,
    // giving 1, 10 and 30.
    const int delays[] = {0, 10, 30};
    for (int i = 0; i < 3; ++i) {
        info(20 + i).valid = true;
        info(20 + i).direction = 7;
        info(20 + i).number = 44;
        info(20 + i).delay = delays[i];
        // Steps of kind EFFECT start the effect row given in number, here 44.
        info(20 + i).stepKind = "EFFECT";
    }
    direct->play(8, 0, 0, 0); // no records: nothing
    EXPECT_EQ(direct->pendingCount(), 0);
    // All three records of direction 7 are queued at once; the pending count drops by one on each
    // update in which a step starts.
    direct->play(7, 300, 200, 0);
    EXPECT_EQ(direct->pendingCount(), 3);
    std::vector<int> started;
    for (int update = 1; update <= 30; ++update) {
        const int before = direct->pendingCount();
        direct->update();
        if (direct->pendingCount() < before) started.push_back(update);
    }
    EXPECT_EQ(started, (std::vector<int>{1, 10, 30}));
    // Each of the three steps started its own instance of effect 44.
    EXPECT_EQ(direct->effect.liveInstances(), 3);
}

TEST_F(EffectDirectTest, BlockingStepHoldsBackEveryLaterStep) {
    info(3).valid = true; // record 3 belongs to direction 3 and blocks
    info(3).blocking = true;
    info(3).direction = 3;
    info(3).delay = 5;
    info(3).stepKind = "SE";
    info(10).valid = true;
    info(10).direction = 9;
    info(10).delay = 1;
    info(10).stepKind = "SE";
    // Direction 3 is played before direction 9, so its blocking step of delay 5 stands ahead of
    // the later step of delay 1.
    direct->play(3, 0, 0, 0);
    direct->play(9, 0, 0, 0);
    // update returns true while steps wait; for four updates the blocking delay has not run out,
    // and the later step waits behind it although its own delay has passed.
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(direct->update());
    EXPECT_EQ(direct->pendingCount(), 2);
    // On the fifth update the blocking step runs and the step held behind it follows at once,
    // leaving nothing pending.
    EXPECT_FALSE(direct->update());
    EXPECT_EQ(direct->pendingCount(), 0);
}
