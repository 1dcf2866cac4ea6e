#pragma once
#include "sim/base/InterfaceBase.h"

#include <array>
#include <cstddef>
#include <cstdint>

// Plays the data-driven effects: instances of Effect records, their particle emitters and the
// particles they spawn, and the built-in full-screen effects (wash, flash, shake, tint).
// Everything lives in fixed slots handed out by free lists; nothing is allocated per frame.
class InterfaceEffect : public InterfaceBase {
  public:
    static constexpr int kEmitters = 250;
    static constexpr int kParticles = 7000;
    static constexpr int kInstances = 256;
    static constexpr int kEmitterRows = 200;
    static constexpr int kRandomTable = 100;
    static constexpr int kParticleImageGroup = 51;

    struct Emitter {
        int row = 0;
        double life = 0;
        double y = 0, x = 0;
        double sinDir = 0, cosDir = 1;
        double speed = 0;
        const double* followX = nullptr;
        const double* followY = nullptr;
        int interval = 0;
        int delay = 0;
        int spawnWait = 0;
        bool loop = false;
        int instance = -1;
        int nextInInstance = -1;
    };
    struct Particle {
        int row = 0;
        int emitterSlot = -1;
        double life = 0;
        int lifeLength = 0;
        int wait = 0;
        int red = 255, green = 255, blue = 255;
        double y = 0, x = 0;
        const double* followY = nullptr;
        const double* followX = nullptr;
        double velY = 0, velX = 0;
        double speed = 0;
        double sinDir = 0, cosDir = 1;
        double factorX = 1, factorY = 1;
        double scaleX = 1, scaleY = 1;
        double angle = 0, spin = 0;
        bool persistent = false;
        int instance = -1; // the instance whose emitter spawned it
    };
    struct EffectInstance {
        bool used = false;
        int effect = 0;
        int value = 0;
        double life = 0;
        int lifeLength = 0;
        int delay = 0;
        double x = 0, y = 0;
        int extra = 0;
        const double* followX = nullptr;
        const double* followY = nullptr;
        bool loop = false;
        bool stopped = false;
        int firstEmitter = -1;
        uint32_t serial = 0; // start order, for drawing in order
    };

    void onBound() override;

    // Starts an instance of effect at (x, y); follow values are added to every particle's
    // position while the instance lives. Returns the instance slot or -1.
    int start(int effect, int value, double x, double y, int extra, const double* followX,
              const double* followY);
    // Removes every instance of the effect number (-1: all), their emitters and particles.
    void stop(int effect);
    // Draws every instance and particle; runs update first when asked.
    void draw(bool runUpdate);
    void update();
    void reset();

    // rnd(n): the next value of the random table scaled to 0..n.
    int rnd(int n);

    int liveInstances() const;
    int liveEmitters() const { return kEmitters - freeEmitterCount_; }
    int liveParticles() const { return liveParticleCount_; }
    const Particle& particle(int slot) const { return particles_[static_cast<size_t>(slot)]; }
    int liveParticleSlot(int i) const { return liveList_[static_cast<size_t>(i)]; }
    bool keepSpecial = false;
    bool effect27Alive = false;
    int frameCounter = 0;
    int screenImage = 0;

    // Alpha of a sprite or particle at progress p (0..1) from the start and end alphas.
    static double alphaAt(double start, double end, double p, bool pulse);

  private:
    void updateEmitters(EffectInstance& inst, int instSlot);
    void spawn(int emitterSlot);
    void freeInstance(int slot);
    void freeEmitter(int slot);
    void removeParticlesOf(int instSlot);
    void refillRandom();
    double realRange(double max, double min);
    int intRange(int max, int min);
    void drawInstance(EffectInstance& inst);
    void drawScreenEffect(EffectInstance& inst);
    void drawParticles();
    void drawPicture(int imageRecord, double x, double y, double scaleX, double scaleY, double angle,
                     bool fullScreen);

    std::array<int, kRandomTable> randomTable_{};
    int randomIndex_ = 0;
    std::array<Emitter, kEmitters> emitters_{};
    std::array<int, kEmitters> freeEmitters_{};
    int freeEmitterCount_ = 0;
    std::array<bool, kEmitters> emitterUsed_{};
    std::array<Particle, kParticles> particles_{};
    std::array<int, kParticles> freeParticles_{};
    int freeParticleCount_ = 0;
    std::array<int, kParticles> liveList_{}; // live particle slots in spawn order
    int liveParticleCount_ = 0;
    std::array<EffectInstance, kInstances> instances_{};
    uint32_t nextSerial_ = 0;
    std::array<int, kInstances> order_{}; // live instance slots in start order
    int orderCount_ = 0;
};
