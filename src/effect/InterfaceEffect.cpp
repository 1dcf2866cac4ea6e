/*
 * Runs a pooled particle effect system. start takes a free instance slot for an Effect table
 * record and creates emitters from the matching EffectParticleEmitter rows. update ages instances
 * and moves their emitters, which spawn particles. draw renders each instance image or built-in
 * screen effect in start order, then moves, fades and draws every live particle. Emitters and
 * particles come from fixed arrays whose free slots are kept on stacks. An instance links its
 * emitters through nextInInstance, and each particle records its owning instance, so freeing an
 * instance must be followed by removeParticlesOf. Random values come from a table that update
 * refills and draw rereads from its start.
 */
#include "effect/InterfaceEffect.h"

#include "data/GadgetTableSet.h"
#include "data/TableRow.h"
#include "gfx/ManagerGraphics.h"

#include "platform/Random.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Converts degrees to radians for std::sin, std::cos and drawRotated.
constexpr double kDegrees = std::numbers::pi / 180.0;

// How many emitters a spread pattern makes and the angle step between them (degrees); a step
// of -1 means random directions.
struct Spread {
    int count;
    double step;
};
// Patterns 1 and 3 give 4 emitters and 2 and 4 give 8. Patterns 5 to 8 double the count while
// halving the step, so every fixed pattern covers 360 degrees. All other patterns give one
// emitter; pattern 0 takes its direction from the row's range, the rest point at angle 0.
Spread spreadOf(int pattern) {
    switch (pattern) {
    case 1:
        return {4, 90};
    case 3:
        return {4, -1};
    case 2:
    case 4:
        return {8, 45};
    case 5:
        return {16, 22.5};
    case 6:
        return {32, 11.25};
    case 7:
        return {64, 5.625};
    case 8:
        return {128, 2.8125};
    default:
        return {1, 0};
    }
}

// Rises from 0 at p = 0 to 1 at p = 0.5 and falls back to 0 at p = 1; p is clamped first.
double pulseOf(double p) {
    return std::sin(std::clamp(p, 0.0, 1.0) * std::numbers::pi);
}

// Effect numbers drawn as hand-coded screen overlays in drawScreenEffect instead of an Effect
// table image.
bool builtInScreenEffect(int effect) {
    return effect == 2 || effect == 15 || effect == 16 || effect == 19 || effect == 20 || effect == 27;
}

} // namespace

void InterfaceEffect::onBound() {
    // The 1280x720 capture target for screen shake is created only once, while screenImage is
    // still 0.
    if (graphics && graphics->platform() && screenImage == 0)
        screenImage = graphics->platform()->makeScreenImage(1280, 720);
    reset();
}

void InterfaceEffect::reset() {
    for (int i = 0; i < kEmitters; ++i) {
        emitters_[static_cast<size_t>(i)] = Emitter{};
        // Free slots are stacked in reverse so the first pop returns slot 0, then 1, and so on.
        freeEmitters_[static_cast<size_t>(i)] = kEmitters - 1 - i;
        emitterUsed_[static_cast<size_t>(i)] = false;
    }
    freeEmitterCount_ = kEmitters;
    for (int i = 0; i < kParticles; ++i) freeParticles_[static_cast<size_t>(i)] = kParticles - 1 - i;
    freeParticleCount_ = kParticles;
    liveParticleCount_ = 0;
    for (EffectInstance& inst : instances_) inst = EffectInstance{};
    orderCount_ = 0;
    keepSpecial = false;
    effect27Alive = false;
    randomIndex_ = 0;
    refillRandom();
}

// Advances before reading, so the first call after the index is reset reads entry 1. The result is
// trunc(n * entry / 100); for example, n = 360 with entry 50 gives 180.
int InterfaceEffect::rnd(int n) {
    randomIndex_ = (randomIndex_ + 1) % kRandomTable;
    return static_cast<int>(
        std::trunc(static_cast<double>(n) * randomTable_[static_cast<size_t>(randomIndex_)] / 100.0));
}

void InterfaceEffect::refillRandom() {
    for (int& v : randomTable_) v = Random::R(100);
}

// Picks a value between min and max in steps of 0.01, taking max first. For max 2.5, min 0.5 and r
// 50 it gives trunc(200 * 50 / 100) / 100 + 0.5 = 1.5. A non-finite result becomes 0.
double InterfaceEffect::realRange(double max, double min) {
    const int r = rnd(100);
    double v = std::trunc((max * 100 - min * 100) * r / 100) / 100 + min;
    return std::isfinite(v) ? v : 0;
}

// Integer counterpart, also taking max first: max 10, min 2 and r 50 give 2 + trunc(8 * 50 / 100)
// = 6.
int InterfaceEffect::intRange(int max, int min) {
    const int r = rnd(100);
    return min + static_cast<int>(std::trunc(static_cast<double>(max - min) * r / 100));
}

int InterfaceEffect::liveInstances() const {
    return orderCount_;
}

// Linear from start to end over p. With pulse it reaches end at p = 0.5 and returns to start at p
// = 1.
double InterfaceEffect::alphaAt(double start, double end, double p, bool pulse) {
    const double q = pulse ? pulseOf(p) : p;
    return start + q * (end - start);
}

// Returns the instance slot, or -1 when unbound, when the effect has no Effect record, or when
// every instance slot is in use.
int InterfaceEffect::start(int effect, int value, double x, double y, int extra, const double* followX,
                           const double* followY) {
    if (!isBound()) return -1;
    const EffectRecord* rec = tableRow(tables->effect, effect);
    if (!rec || orderCount_ >= kInstances) return -1;
    int slot = -1;
    for (int i = 0; i < kInstances; ++i)
        if (!instances_[static_cast<size_t>(i)].used) {
            slot = i;
            break;
        }
    if (slot < 0) return -1;
    EffectInstance& inst = instances_[static_cast<size_t>(slot)];
    inst = EffectInstance{};
    inst.used = true;
    inst.effect = effect;
    inst.value = value;
    inst.lifeLength = std::max(0, rec->life);
    inst.life = inst.lifeLength;
    // Full-screen effects are centred on the 1280x720 screen, and non-finite coordinates fall back
    // to 0.
    inst.x = rec->fullScreen ? 640 : (std::isfinite(x) ? x : 0);
    inst.y = rec->fullScreen ? 360 : (std::isfinite(y) ? y : 0);
    inst.extra = extra;
    inst.followX = followX;
    inst.followY = followY;
    inst.loop = rec->loop;
    inst.serial = nextSerial_++;

    // Emitter rows are scanned from 1, so row 0 never creates emitters.
    for (int row = 1; row < kEmitterRows; ++row) {
        const EffectParticleEmitterRecord& e = tables->effectParticleEmitter[static_cast<size_t>(row)];
        if (!e.valid || !e.enabled || e.effect != effect) continue;
        const Spread spread = spreadOf(e.spreadPattern);
        for (int i = 0; i < spread.count; ++i) {
            // When the emitter pool runs dry, the instance keeps the emitters made so far.
            if (freeEmitterCount_ == 0) break;
            const int es = freeEmitters_[static_cast<size_t>(--freeEmitterCount_)];
            emitterUsed_[static_cast<size_t>(es)] = true;
            Emitter& em = emitters_[static_cast<size_t>(es)];
            em = Emitter{};
            em.row = row;
            em.life = e.emitterLife;
            em.x = inst.x;
            em.y = inst.y;
            em.loop = inst.loop;
            double angle = 0;
            // Random patterns use rnd(360), and fixed patterns space emitters evenly; for example,
            // pattern 1 puts emitter 3 at 270 degrees.
            if (e.spreadPattern == 0)
                angle = intRange(e.emitterDirectionMax, e.emitterDirectionMin);
            else if (spread.step < 0)
                angle = rnd(360);
            else
                angle = i * spread.step;
            em.sinDir = std::sin(angle * kDegrees);
            em.cosDir = std::cos(angle * kDegrees);
            em.speed = realRange(e.emitterSpeedMax, e.emitterSpeedMin);
            em.delay = intRange(e.delayMax, e.delayMin);
            em.spawnWait = intRange(e.spawnWaitMax, e.spawnWaitMin);
            em.interval = 0;
            em.followX = followX;
            em.followY = followY;
            em.instance = slot;
            // Each new emitter is pushed onto the front of the instance's list, so the list runs
            // in reverse creation order.
            em.nextInInstance = inst.firstEmitter;
            inst.firstEmitter = es;
        }
    }
    // order_ holds live instances in start order, and stop and update compact it without
    // reordering.
    order_[static_cast<size_t>(orderCount_++)] = slot;
    return slot;
}

void InterfaceEffect::freeEmitter(int slot) {
    // Out-of-range or already free slots are ignored, so a slot is never pushed onto the free
    // stack twice.
    if (slot < 0 || slot >= kEmitters || !emitterUsed_[static_cast<size_t>(slot)]) return;
    emitterUsed_[static_cast<size_t>(slot)] = false;
    freeEmitters_[static_cast<size_t>(freeEmitterCount_++)] = slot;
}

void InterfaceEffect::freeInstance(int slot) {
    EffectInstance& inst = instances_[static_cast<size_t>(slot)];
    // Frees only the emitters; the instance's particles stay live until removeParticlesOf runs.
    for (int es = inst.firstEmitter; es >= 0;) {
        // The next link is read before the slot goes back to the pool.
        const int next = emitters_[static_cast<size_t>(es)].nextInInstance;
        freeEmitter(es);
        es = next;
    }
    inst.firstEmitter = -1;
    inst.used = false;
}

void InterfaceEffect::removeParticlesOf(int instSlot) {
    int kept = 0;
    for (int i = 0; i < liveParticleCount_; ++i) {
        const int ps = liveList_[static_cast<size_t>(i)];
        const int owner = particles_[static_cast<size_t>(ps)].instance;
        // A negative instSlot removes the particles of every instance no longer in use; otherwise
        // only those of instSlot go. Survivors keep their order in liveList_.
        const bool gone = instSlot < 0 ? !instances_[static_cast<size_t>(owner)].used : owner == instSlot;
        if (gone)
            freeParticles_[static_cast<size_t>(freeParticleCount_++)] = ps;
        else
            liveList_[static_cast<size_t>(kept++)] = ps;
    }
    liveParticleCount_ = kept;
}

void InterfaceEffect::stop(int effect) {
    bool any = false;
    int kept = 0;
    for (int i = 0; i < orderCount_; ++i) {
        const int slot = order_[static_cast<size_t>(i)];
        // An effect of -1 stops every instance; otherwise each instance of that effect number
        // stops.
        if (effect == -1 || instances_[static_cast<size_t>(slot)].effect == effect) {
            freeInstance(slot);
            any = true;
        } else {
            order_[static_cast<size_t>(kept++)] = slot;
        }
    }
    orderCount_ = kept;
    // Particles are swept once, after all matching instances are freed.
    if (any) removeParticlesOf(-1);
}

void InterfaceEffect::update() {
    // Cleared each frame and set again only while an instance of effect 27 is past its delay.
    effect27Alive = false;
    bool removed = false;
    int kept = 0;
    for (int i = 0; i < orderCount_; ++i) {
        const int slot = order_[static_cast<size_t>(i)];
        EffectInstance& inst = instances_[static_cast<size_t>(slot)];
        // Delayed instances neither age nor move their emitters.
        if (inst.delay > 0) {
            --inst.delay;
            order_[static_cast<size_t>(kept++)] = slot;
            continue;
        }
        if (inst.effect == 27) effect27Alive = true;
        inst.life -= 1;
        if (inst.life <= 0) {
            const bool special = inst.effect == 21 || inst.effect == 25 || inst.effect == 26;
            // An expired instance survives when keepSpecial is set and it is effect 21, 25 or 26,
            // or when it loops and has not been stopped. Only the looping case keeps moving its
            // emitters. keepSpecial holds the keep flag of the record drawInstance handled most
            // recently, so it applies to every such instance.
            if ((keepSpecial && special) || (inst.loop && !inst.stopped)) {
                if (inst.loop && !inst.stopped) updateEmitters(inst, slot);
                order_[static_cast<size_t>(kept++)] = slot;
                continue;
            }
            freeInstance(slot);
            removed = true;
            continue;
        }
        updateEmitters(inst, slot);
        order_[static_cast<size_t>(kept++)] = slot;
    }
    orderCount_ = kept;
    if (removed) removeParticlesOf(-1);
    // Fresh random values for the next draw and update.
    refillRandom();
}

void InterfaceEffect::updateEmitters(EffectInstance& inst, int instSlot) {
    int prev = -1;
    for (int es = inst.firstEmitter; es >= 0;) {
        Emitter& em = emitters_[static_cast<size_t>(es)];
        const int next = em.nextInInstance;
        const EffectParticleEmitterRecord& e = tables->effectParticleEmitter[static_cast<size_t>(em.row)];
        // A delayed emitter does not move, age or spawn.
        if (em.delay > 0) {
            --em.delay;
            prev = es;
            es = next;
            continue;
        }
        em.y += em.sinDir * em.speed;
        em.x += em.cosDir * em.speed;
        // Speed changes after the move: speed 4, increment 1 and damping 0.5 give 2.5 for the next
        // update. A non-finite speed is reset to 0.
        em.speed = (em.speed + e.emitterIncrement) * e.emitterDamping;
        if (!std::isfinite(em.speed)) em.speed = 0;
        // A non-looping emitter is unlinked once its life is below 1. An emitter with life 3 gets
        // three active updates, and one with life 0 is removed before spawning anything.
        if (em.life < 1 && !em.loop) {
            if (prev >= 0)
                emitters_[static_cast<size_t>(prev)].nextInInstance = next;
            else
                inst.firstEmitter = next;
            freeEmitter(es);
            es = next;
            continue;
        }
        if (em.life > 0) em.life -= 1;
        if (em.spawnWait > 0) --em.spawnWait;
        // interval starts at 0, so the first active update can spawn. After that, spawnInterval N
        // gives a spawn every N + 1 updates; N = 2 spawns on updates 1, 4, 7. spawnWait is counted
        // down first, so spawnWait 1 still spawns in that update. Each spawn makes up to
        // particlesPerSpawn particles while free slots remain.
        if (em.interval <= 0) {
            em.interval = e.spawnInterval;
            if (em.spawnWait <= 0 && e.particlesPerSpawn > 0)
                for (int i = 0; i < e.particlesPerSpawn && freeParticleCount_ > 0; ++i) spawn(es);
        } else {
            --em.interval;
        }
        (void)instSlot;
        prev = es;
        es = next;
    }
}

void InterfaceEffect::spawn(int emitterSlot) {
    if (freeParticleCount_ == 0) return;
    const Emitter& em = emitters_[static_cast<size_t>(emitterSlot)];
    const EffectParticleEmitterRecord& e = tables->effectParticleEmitter[static_cast<size_t>(em.row)];
    const int ps = freeParticles_[static_cast<size_t>(--freeParticleCount_)];
    Particle& p = particles_[static_cast<size_t>(ps)];
    p = Particle{};
    p.row = em.row;
    p.emitterSlot = emitterSlot;
    p.instance = em.instance;
    p.persistent = e.persistent;
    p.lifeLength = std::max(0, e.particleLife);
    p.life = p.lifeLength;
    p.factorX = realRange(e.sizeXMax, e.sizeXMin);
    p.factorY = realRange(e.sizeYMax, e.sizeYMin);
    // Offsets are whole numbers added to the emitter's current position, so particles start where
    // the emitter has moved to.
    p.x = intRange(e.offsetXMax, e.offsetXMin) + em.x;
    p.y = intRange(e.offsetYMax, e.offsetYMin) + em.y;
    p.followX = em.followX;
    p.followY = em.followY;
    p.red = intRange(e.redMax, e.redMin);
    p.green = intRange(e.greenMax, e.greenMin);
    p.blue = intRange(e.blueMax, e.blueMin);
    p.spin = realRange(e.spinMax, e.spinMin);
    // The angle span is truncated before and after scaling: min 10, max 100.7 and rnd 50 give 10 +
    // trunc(90 * 50 / 100) = 55.
    const double startAngle =
        e.startAngleMin + std::trunc(std::trunc(e.startAngleMax - e.startAngleMin) * rnd(100) / 100.0);
    // The starting angle already includes one spin step.
    p.angle = p.spin + (std::isfinite(startAngle) ? startAngle : 0);
    const double direction =
        e.directionMin + std::trunc(std::trunc(e.directionMax - e.directionMin) * rnd(100) / 100.0);
    p.sinDir = std::sin((std::isfinite(direction) ? direction : 0) * kDegrees);
    p.cosDir = std::cos((std::isfinite(direction) ? direction : 0) * kDegrees);
    p.speed = realRange(e.speedMax, e.speedMin);
    p.wait = intRange(e.waitMax, e.waitMin);
    p.velX = p.velY = 0;
    // New particles go to the end of liveList_, so they are drawn after older ones.
    liveList_[static_cast<size_t>(liveParticleCount_++)] = ps;
}

void InterfaceEffect::draw(bool runUpdate) {
    if (runUpdate) update();
    // frameCounter wraps from 599 back to 0.
    frameCounter = (frameCounter + 1) % 600;
    // Resetting the read position makes each frame read random values from the start of the table.
    randomIndex_ = 0;
    if (graphics) graphics->loadImageGroup(kParticleImageGroup);
    // Instances in start order: the order list keeps the order in which they were started.
    for (int i = 0; i < orderCount_; ++i) {
        EffectInstance& inst = instances_[static_cast<size_t>(order_[static_cast<size_t>(i)])];
        // Delayed instances are not drawn. life is capped at lifeLength so progress never goes
        // negative.
        if (inst.delay != 0) continue;
        inst.life = std::min(inst.life, static_cast<double>(inst.lifeLength));
        if (builtInScreenEffect(inst.effect))
            drawScreenEffect(inst);
        else
            drawInstance(inst);
    }
    // Particles of all instances are drawn after every instance image.
    drawParticles();
    if (graphics) {
        // Blend and brightness are restored so drawing after the effects is not tinted or blended.
        graphics->setBlend(BlendMode::None, 255);
        graphics->setBrightness(255, 255, 255);
    }
}

void InterfaceEffect::drawInstance(EffectInstance& inst) {
    const EffectRecord* rec = tableRow(tables->effect, inst.effect);
    if (!rec) return;
    // Set before the image checks, so an effect without a drawable image still sets keepSpecial
    // for the next update.
    keepSpecial = rec->keep;
    const ImageRecord* image = tableRow(tables->image, rec->image);
    if (!graphics || !image || image->handle <= 0 || rec->image == 0) return;
    // Progress runs from 0 to 1 over the instance's life; life 30 of 60 gives 0.5, and lifeLength
    // 0 counts as finished.
    const double p = inst.lifeLength > 0 ? 1 - inst.life / inst.lifeLength : 1;
    const double alpha = std::clamp(alphaAt(rec->startAlpha, rec->endAlpha, p, rec->pulsingAlpha), 0.0, 1.0);
    int x1 = 0, y1 = 0, x2 = 1280, y2 = 720;
    if (!rec->fullScreen) {
        // A non-full-screen image is a square, centred on x, y, that grows from nothing to extra
        // pixels. Extra 200 at p 0.5 gives side 100 and x1 = x - 50.
        const int side = static_cast<int>(std::trunc(p * inst.extra));
        x1 = static_cast<int>(inst.x) - side / 2;
        y1 = static_cast<int>(inst.y) - side / 2;
        x2 = x1 + side;
        y2 = y1 + side;
    }
    // Blend mode 1 multiplies, 2 adds, 3 subtracts, and any other value alpha-blends. Mode 4 adds
    // a second additive pass over the alpha pass.
    const int mode = rec->blendMode;
    const BlendMode blend = mode == 1   ? BlendMode::Mul
                            : mode == 2 ? BlendMode::Add
                            : mode == 3 ? BlendMode::Sub
                                        : BlendMode::Alpha;
    graphics->setBlend(blend, static_cast<int>(alpha * 255));
    graphics->drawStretched(x1, y1, x2, y2, image->handle, true);
    if (mode == 4) {
        graphics->setBlend(BlendMode::Add, static_cast<int>(alpha * 255));
        graphics->drawStretched(x1, y1, x2, y2, image->handle, true);
    }
}

void InterfaceEffect::drawScreenEffect(EffectInstance& inst) {
    if (!graphics) return;
    const double p = inst.lifeLength > 0 ? 1 - inst.life / inst.lifeLength : 1;
    const double pulse = pulseOf(p);
    // Only the low 24 bits of value are used as the colour; a value of 0 or less means white.
    const uint32_t colour = inst.value > 0 ? static_cast<uint32_t>(inst.value) & 0xFFFFFF : 0xFFFFFF;
    Platform* platform = graphics->platform();
    // Captures the current screen and redraws it shifted by rnd(16) - 8 pixels on each axis. It
    // does nothing without a platform or screen image.
    auto shake = [&](int alpha) {
        if (!platform || screenImage <= 0) return;
        platform->captureScreen(screenImage);
        graphics->setBlend(BlendMode::Alpha, alpha);
        const int dx = rnd(16) - 8, dy = rnd(16) - 8;
        graphics->drawStretched(dx, dy, 1280 + dx, 720 + dy, screenImage, false);
    };
    // draw calls this only for the numbers builtInScreenEffect accepts, so the default branch
    // handles 27. Effects 2, 20 and 27 follow pulse and peak at mid-life. Effects 15 and 16 fade
    // out from full strength, and 19 shakes at a constant alpha of 200.
    switch (inst.effect) {
    case 2:
        graphics->setBlend(BlendMode::Add, static_cast<int>(pulse * 200));
        graphics->drawBox(0, 0, 1280, 720, colour, true);
        break;
    case 15:
    case 16:
        shake(static_cast<int>((1 - p) * 160));
        graphics->setBlend(BlendMode::Add, static_cast<int>((1 - p) * 255));
        graphics->drawBox(0, 0, 1280, 720, inst.effect == 15 ? 0xFFFFFF : 0xFF2020, true);
        break;
    case 19:
        shake(200);
        break;
    case 20: {
        // At mid-life half is 360, so the box spans 720 by 360 pixels around the screen centre.
        const int half = static_cast<int>(pulse * 360);
        graphics->setBlend(BlendMode::Add, static_cast<int>(pulse * 180));
        graphics->drawBox(640 - half, 360 - half / 2, 640 + half, 360 + half / 2, colour, true);
        break;
    }
    default: // 27
        graphics->setBlend(BlendMode::Alpha, static_cast<int>(pulse * 120));
        graphics->drawBox(0, 0, 1280, 720, inst.value > 0 ? colour : 0x402060, true);
        break;
    }
}

void InterfaceEffect::drawPicture(int imageRecord, double x, double y, double scaleX, double scaleY,
                                  double angle, bool fullScreen) {
    const ImageRecord* image = tableRow(tables->image, imageRecord);
    if (!graphics || !image || image->handle <= 0) return;
    if (fullScreen) {
        graphics->drawStretched(0, 0, 1280, 720, image->handle, true);
        return;
    }
    Platform* platform = graphics->platform();
    // Angles within half a degree of a multiple of 360, or a missing platform, use an axis-aligned
    // stretch of the cell size times the scales. Otherwise drawRotated takes the mean of both
    // scales.
    if (std::abs(std::fmod(angle, 360.0)) < 0.5 || !platform) {
        const double w = image->cellWidth * scaleX, h = image->cellHeight * scaleY;
        graphics->drawStretched(static_cast<int>(x - w / 2), static_cast<int>(y - h / 2),
                                static_cast<int>(x + w / 2), static_cast<int>(y + h / 2), image->handle,
                                true);
        return;
    }
    platform->drawRotated(x, y, (scaleX + scaleY) / 2, angle * kDegrees, image->handle, true);
}

void InterfaceEffect::drawParticles() {
    int kept = 0;
    for (int i = 0; i < liveParticleCount_; ++i) {
        const int ps = liveList_[static_cast<size_t>(i)];
        Particle& p = particles_[static_cast<size_t>(ps)];
        // Each particle is copied forward first and dropped again by --kept when it expires,
        // compacting liveList_ in place.
        liveList_[static_cast<size_t>(kept++)] = ps;
        // Waiting particles neither age nor move.
        if (p.wait > 0) {
            --p.wait;
            continue;
        }
        if (p.life >= 1) p.life -= 1;
        // Persistent particles stay at life 0 until their instance is freed; all others go back to
        // the pool.
        if (p.life < 1 && !p.persistent) {
            --kept;
            freeParticles_[static_cast<size_t>(freeParticleCount_++)] = ps;
            continue;
        }
        const EffectParticleEmitterRecord& e = tables->effectParticleEmitter[static_cast<size_t>(p.row)];
        const double progress = p.lifeLength > 0 ? 1 - p.life / p.lifeLength : 1;
        // Scale is interpolated over progress and multiplied by the particle's random factors;
        // uniformScale makes X follow Y.
        p.scaleX = (e.scaleXStart + progress * (e.scaleXEnd - e.scaleXStart)) * p.factorX;
        p.scaleY = (e.scaleYStart + progress * (e.scaleYEnd - e.scaleYStart)) * p.factorY;
        if (e.uniformScale) p.scaleX = p.scaleY;
        // Velocity is added after the move, so acceleration first shows one update later.
        // Non-finite motion resets position, speed and velocity to 0.
        p.y += p.sinDir * p.speed + p.velY;
        p.x += p.cosDir * p.speed + p.velX;
        p.velY += e.accelY;
        p.velX += e.accelX;
        p.speed = (p.speed + e.speedIncrement) * e.speedDamping;
        p.angle += p.spin;
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.speed)) {
            p.x = p.y = p.speed = p.velX = p.velY = 0;
        }
        double alpha;
        // lateFade keeps the particle opaque until the last quarter of its life, where life /
        // quarter fades it to 0. lifeLength 40 gives quarter 10 and alpha 0.5 at life 5; values
        // above 1 are clamped.
        if (e.lateFade) {
            const int quarter = p.lifeLength / 4;
            alpha = p.life > 0.75 * p.lifeLength ? 1.0 : quarter > 0 ? p.life / quarter : 0.0;
        } else {
            alpha = alphaAt(e.startAlpha, e.endAlpha, progress, e.pulsingAlpha);
        }
        alpha = std::clamp(std::isfinite(alpha) ? alpha : 0.0, 0.0, 1.0);
        // Without graphics, particles are still moved and aged but not drawn.
        if (!graphics) continue;
        const int mode = e.blendMode;
        const BlendMode blend = mode == 1   ? BlendMode::Mul
                                : mode == 2 ? BlendMode::Add
                                : mode == 3 ? BlendMode::Sub
                                            : BlendMode::Alpha;
        graphics->setBlend(blend, static_cast<int>(alpha * 255));
        graphics->setBrightness(std::clamp(p.red, 0, 255), std::clamp(p.green, 0, 255),
                                std::clamp(p.blue, 0, 255));
        // Animated images step from e.image through frameCount - 1 further rows; frameCount 5 at
        // progress 0.6 draws row e.image + 2.
        int k = e.image;
        const ImageRecord* first = tableRow(tables->image, k);
        if (first && first->frameCount > 0)
            k = static_cast<int>(std::trunc((first->frameCount - 1) * progress)) + e.image;
        // Follow pointers add the followed position as an offset each frame.
        const double fx = p.followX ? *p.followX : 0, fy = p.followY ? *p.followY : 0;
        drawPicture(k, p.x + fx, p.y + fy, p.scaleX, p.scaleY, p.angle, e.fullScreen);
        if (mode == 4) {
            // Mode 4 adds an additive pass at a third of the alpha.
            graphics->setBlend(BlendMode::Add, static_cast<int>(alpha / 3 * 255));
            drawPicture(k, p.x + fx, p.y + fy, p.scaleX, p.scaleY, p.angle, e.fullScreen);
        }
    }
    liveParticleCount_ = kept;
}
