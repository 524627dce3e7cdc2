// The falling particles of stage 3: placed at set-up, switched on by the
// stage's script, drifting down and across, and started again at the top
// once they leave the field.
#include "common/game_state.h"
#include "stage/stage.h"

static const int32_t PARTICLE_STAGE = 3;
static const double PARTICLE_START_Y = -16.0;

// Everything of a particle's start after its x, which is drawn first. Four
// random numbers, in the order vx, vy, alpha, scale; the scale may come out
// 0 or negative, and nothing divides by it.
static void StartParticleAt(Actor* particle, double x) {
    particle->x = x;
    particle->y = PARTICLE_START_Y;
    particle->vx = (Random() % 80) - 40;
    particle->vy = (Random() % 30) + 30;
    particle->srcX = 40;
    particle->srcY = 392;
    particle->w = 16.0;
    particle->h = 16.0;
    particle->alpha = (Random() % 150) + 30;
    particle->angle = 0.0;
    particle->scale = ((Random() % 10) - 4) * 0.2;
}

void ResetParticles() {
    for (int i = 0; i < PARTICLE_COUNT; ++i) {
        Actor* particle = &g_particles[i];
        particle->state = STATE_FREE;
        // Other stages draw no random number here.
        if (g_stage == PARTICLE_STAGE) StartParticleAt(particle, (Random() % 480) - 8);
    }
}

void UpdateParticles() {
    double dt = g_dt;
    for (int i = 0; i < PARTICLE_COUNT; ++i) {
        Actor* particle = &g_particles[i];
        if (particle->state == STATE_FREE) continue;
        // They drift left three times as fast as the stage's objects.
        particle->x += particle->vx * dt - g_scrollBoost * 3 * dt;
        particle->y += particle->vy * dt;
        if (particle->y > FIELD_SIZE || particle->x + particle->w < 0) {
            // While the field runs fast they start over a wider span, so
            // they keep coming in from the right.
            StartParticleAt(particle, ((Random() % 480) - 8) * (g_scrollBoost + 20) * 0.05);
        }
    }
}
