#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Gradient.h"
#include "engine/render/Renderer.h"

namespace engine {

// CPU particles in world space, drawn as instanced copies of one mesh (a money bill, a puff, a
// confetti chip) with the first material slot. Emits over time, over the distance its object
// travels and in bursts; particles start in a cone around the object's up from a line `shapeLength`
// long on its local Z, fall with gravity and fade through colour and size over their life.
// Its own random stream keeps runs repeatable without touching the game's.
class ParticleSystem : public Renderer {
public:
    struct Burst {
        float time = 0.0f;
        int count = 10;
    };

    std::shared_ptr<Mesh> mesh;
    float duration = 1.0f;
    bool loop = true;
    bool playOnAwake = true;
    float startLifetime = 1.0f;
    float startSpeed = 2.0f;
    float startSpeedRandom = 0.5f;  // fraction of startSpeed added or taken at random
    float startSize = 0.2f;
    Color startColor = Color::white;
    std::vector<Color> randomColors;  // when set, each particle picks one instead of startColor
    float gravity = 0.0f;             // units per second squared, downwards
    float drag = 0.0f;                // fraction of speed lost per second
    float rateOverTime = 10.0f;
    float rateOverDistance = 0.0f;
    std::vector<Burst> bursts;
    float shapeLength = 0.0f;
    float shapeRadius = 0.0f;
    float coneAngle = 25.0f;     // degrees from the object's up
    float maxSpin = 180.0f;      // degrees per second, random per particle
    Gradient colorOverLifetime;  // multiplied; white keeps startColor
    float endSizeFactor = 1.0f;  // size at the end of life, relative to the start
    int maxParticles = 1000;

    void Play();
    // Stops emitting; `clear` removes the living particles too.
    void Stop(bool clear = false);
    void Clear() { particles_.clear(); }
    void Emit(int count);
    bool isPlaying() const { return playing_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    float time() const { return time_; }

    const char* typeName() const override { return "ParticleSystemRenderer"; }
    void CollectDraws(std::vector<DrawItem>& out) const override;
    void OnEnable() override;
    void Update() override;

private:
    struct Particle {
        Vector3 position;
        Vector3 velocity;
        Vector3 axis;
        Color color;
        float age = 0.0f;
        float life = 1.0f;
        float size = 1.0f;
        float angle = 0.0f;
        float spin = 0.0f;
    };
    float Random01();
    void Spawn(const Vector3& around);

    std::vector<Particle> particles_;
    bool playing_ = false;
    float time_ = 0.0f;
    float timeCarry_ = 0.0f;
    float distanceCarry_ = 0.0f;
    Vector3 lastPosition_{0.0f};
    bool hasLastPosition_ = false;
    size_t nextBurst_ = 0;
    std::uint32_t rng_ = 0x9E3779B9u;
};

}  // namespace engine
