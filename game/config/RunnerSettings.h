#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace game {

// The player's tuning that the scene gives its runner, vehicles and camera
// (content/config/runner.json).
struct RunnerSettings {
    float sensitivity = 1.0f;               // drag sensitivity; / 100 gives units per pixel
    float borderX = 3.0f;                   // steering half range, world units from the centre line
    float speedOutSpline = 0.7f;            // seconds of the jump off the track to a boat
    float intervalForCameraReturn = 0.08f;  // seconds between two steps of the camera's return
    float cameraSpeed = 0.14f;              // the camera's blend per frame
    float boostSpeedCamera = 0.01f;         // one step of the camera's return
    float boatSensetive = 10.0f;            // boat steering, hundredths of a degree per pixel
    float flyerSensetive = 0.1f;            // flyer steering, degrees per pixel
    float flyHight = 10.0f;                 // the flyer's cruising height
    float racerRadius = 0.45f;              // half the width of the racer's trigger
    // The camera's anchors: behind and above the racer (on foot, in the car, on the boat), tilted
    // down by degrees; the flyer's is higher and further back, so the water ahead shows.
    float cameraHeight = 6.5f;
    float cameraDistance = 8.5f;
    float cameraTilt = 24.0f;
    float flyerCameraHeight = 8.0f;
    float flyerCameraDistance = 12.0f;
    float flyerCameraTilt = 26.0f;

    // The widest reach of a racer's trigger from the centre line.
    float SteeringReach() const { return borderX + racerRadius; }

    // Overrides the defaults with the fields of a config object; bad values are logged with the
    // file and the key and keep their defaults.
    void Apply(const nlohmann::json& config, const std::string& file);
};

}  // namespace game
