/*
 * Simulates particles in world space and emits one mesh draw for each. Update first spawns from
 * bursts, elapsed time and distance travelled, then ages and moves every particle and removes the
 * expired ones; CollectDraws turns what remains into matrices and tints. Fractions of a particle
 * are carried between frames, and Play resets those counters without touching live particles.
 * Stopping ends the automatic spawning, while particles already out live on unless cleared.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

float ParticleSystem::Random01() {
    // xorshift32: small, and the same numbers on every compiler.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The top 24 bits fit a float exactly, so the result stays below 1. The state must not be
    // zero, since these shifts would keep it there.
    return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    // Forgets the old position so that a move made while disabled leaves no trail.
    hasLastPosition_ = false;
    if (playOnAwake) Play();
}

void ParticleSystem::Play() {
    playing_ = true;
    time_ = 0.0f;
    timeCarry_ = 0.0f;
    distanceCarry_ = 0.0f;
    nextBurst_ = 0;
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    if (clear) particles_.clear();
}

void ParticleSystem::Emit(int count) {
    const Vector3 origin = transform()->position();
    for (int i = 0; i < count; ++i) Spawn(origin);
}

void ParticleSystem::Spawn(const Vector3& around) {
    // At the limit new particles are dropped, not queued; callers still use up their carry.
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    Transform* t = transform();
    Particle p;
    Vector3 along = t->forward() * ((Random01() - 0.5f) * shapeLength);
    float a = Random01() * 2.0f * Mathf::PI;
    // The square root spreads points evenly over the disc. A draw of 0.25 gives half the radius,
    // and that inner circle holds a quarter of the area.
    float r = shapeRadius * std::sqrt(Random01());
    p.position = around + along + t->right() * (std::cos(a) * r) + t->forward() * (std::sin(a) * r);
    // A direction inside the cone around up.
    float tilt = coneAngle * Mathf::Deg2Rad * std::sqrt(Random01());
    float turn = Random01() * 2.0f * Mathf::PI;
    // Tilt 0 is straight up and the largest tilt is coneAngle, so the full opening is twice that
    // angle.
    Vector3 dir = t->up() * std::cos(tilt) +
                  (t->right() * std::cos(turn) + t->forward() * std::sin(turn)) * std::sin(tilt);
    // A startSpeedRandom of 0.2 gives 0.8 to 1.2 times startSpeed.
    float speed = startSpeed * (1.0f + (Random01() * 2.0f - 1.0f) * startSpeedRandom);
    p.velocity = dir * speed;
    p.axis = Vec3::Normalized(Vector3(Random01() - 0.5f, Random01() - 0.5f, Random01() - 0.5f));
    if (p.axis == Vec3::zero) p.axis = Vec3::up;
    p.color = randomColors.empty()
                  ? startColor
                  : randomColors[std::min(static_cast<size_t>(Random01() * randomColors.size()),
                                          randomColors.size() - 1)];
    // Between 75% and 125% of startLifetime. The floor keeps the division by life in CollectDraws
    // valid.
    p.life = std::max(startLifetime * (0.75f + 0.5f * Random01()), 0.01f);
    p.size = startSize;
    p.angle = Random01() * 360.0f;
    p.spin = (Random01() * 2.0f - 1.0f) * maxSpin;
    particles_.push_back(p);
}

void ParticleSystem::Update() {
    const float dt = Time::deltaTime();
    const Vector3 here = transform()->position();
    if (playing_) {
        const float before = time_;
        time_ += dt;
        // Bursts must be sorted by time, because the loop stops at the first one not yet due.
        while (nextBurst_ < bursts.size() && bursts[nextBurst_].time <= time_) {
            if (bursts[nextBurst_].time >= before || before == 0.0f) Emit(bursts[nextBurst_].count);
            ++nextBurst_;
        }
        // A rate of 10 over 0.25 s adds 2.5: two particles spawn and 0.5 waits for the next frame.
        timeCarry_ += rateOverTime * dt;
        for (; timeCarry_ >= 1.0f; timeCarry_ -= 1.0f) Spawn(here);
        if (rateOverDistance > 0.0f && hasLastPosition_) {
            const Vector3 from = lastPosition_;
            const float moved = Vec3::Distance(from, here);
            distanceCarry_ += moved * rateOverDistance;
            // Spread along the path travelled this frame so a fast trail has no gaps.
            const int n = static_cast<int>(distanceCarry_);
            // The last particle lands on the current position and none on the old one, where the
            // previous stretch ended: n = 4 gives 0.25, 0.5, 0.75 and 1.
            for (int i = 0; i < n; ++i) Spawn(Vec3::Lerp(from, here, (i + 1.0f) / n));
            distanceCarry_ -= static_cast<float>(n);
        }
        if (time_ >= duration) {
            if (loop) {
                // Keeps the overshoot so loops stay in rhythm: 2.1 s with a duration of 2
                // continues at 0.1. The floor avoids a remainder by zero.
                time_ = std::fmod(time_, std::max(duration, 1e-3f));
                nextBurst_ = 0;
            } else {
                playing_ = false;
            }
        }
    }
    // Recorded even while stopped, so a later Play does not trail from where the object used to
    // be.
    lastPosition_ = here;
    hasLastPosition_ = true;

    // Drag 2 over 0.1 s keeps 0.8 of the velocity. The clamp makes a long frame stop particles
    // instead of reversing them.
    const float keep = std::max(0.0f, 1.0f - drag * dt);
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity.y -= gravity * dt;
        p.velocity *= keep;
        p.position += p.velocity * dt;
        p.angle += p.spin * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
}

void ParticleSystem::CollectDraws(std::vector<DrawItem>& out) const {
    const Material* m = SlotMaterial(0);
    if (!mesh || !m) return;
    for (const Particle& p : particles_) {
        float t = p.age / p.life;
        float size = p.size * Mathf::LerpUnclamped(1.0f, endSizeFactor, t);
        Color c = colorOverLifetime.Evaluate(t);
        Vector4 tint(p.color.r * c.r, p.color.g * c.g, p.color.b * c.b, p.color.a * c.a);
        // Applied right to left: scale, spin, then move. The object's own matrix is absent, so
        // particles stay behind when the emitter moves.
        Matrix4x4 model = glm::translate(Matrix4x4(1.0f), p.position) *
                          glm::rotate(Matrix4x4(1.0f), p.angle * Mathf::Deg2Rad, p.axis) *
                          glm::scale(Matrix4x4(1.0f), Vector3(size));
        out.push_back({mesh.get(), 0, m, {model, tint}});
    }
}

}  // namespace engine
