/*
 * Overrides the runner and camera tuning from a JSON object. The values go into a copy, the ones
 * with a range are checked there, and the copy replaces the live settings in one assignment at the
 * end.
 */
#include "game/config/RunnerSettings.h"

#include "engine/core/Debug.h"
#include "game/content/ConfigReader.h"

namespace game {

void RunnerSettings::Apply(const nlohmann::json& config, const std::string& file) {
    if (config.is_null()) return;
    // The untouched members of this object serve as the fallbacks below, so they must not change
    // before the final assignment.
    RunnerSettings read = *this;
    ConfigReader r(config, file);
    r.Read("sensitivity", read.sensitivity);
    r.Read("borderX", read.borderX);
    r.Read("speedOutSpline", read.speedOutSpline);
    r.Read("intervalForCameraReturn", read.intervalForCameraReturn);
    r.Read("cameraSpeed", read.cameraSpeed);
    r.Read("boostSpeedCamera", read.boostSpeedCamera);
    r.Read("boatSensetive", read.boatSensetive);
    r.Read("flyerSensetive", read.flyerSensetive);
    r.Read("flyHight", read.flyHight);
    r.Read("racerRadius", read.racerRadius);
    r.Read("cameraHeight", read.cameraHeight);
    r.Read("cameraDistance", read.cameraDistance);
    r.Read("cameraTilt", read.cameraTilt);
    r.Read("flyerCameraHeight", read.flyerCameraHeight);
    r.Read("flyerCameraDistance", read.flyerCameraDistance);
    r.Read("flyerCameraTilt", read.flyerCameraTilt);
    r.Finish();
    // Values that would stall the runner or the camera keep their defaults.
    auto keep = [&](const char* key, float& value, float fallback, bool ok) {
        // Works on the copy through a reference, so a refused key is put back alone and the others
        // keep what was read.
        if (ok) return;
        engine::Debug::LogError(file + ": \"" + key + "\" is out of range; the default is kept");
        value = fallback;
    };
    keep("borderX", read.borderX, borderX, read.borderX >= 0.0f);
    keep("speedOutSpline", read.speedOutSpline, speedOutSpline, read.speedOutSpline > 0.0f);
    keep("intervalForCameraReturn", read.intervalForCameraReturn, intervalForCameraReturn,
         read.intervalForCameraReturn > 0.0f);
    // The blend must be above 0 and at most 1: 0.14 passes, 1.5 goes back to the earlier value.
    // NaN fails these comparisons too.
    keep("cameraSpeed", read.cameraSpeed, cameraSpeed, read.cameraSpeed > 0.0f && read.cameraSpeed <= 1.0f);
    keep("flyHight", read.flyHight, flyHight, read.flyHight > 1.0f);
    keep("racerRadius", read.racerRadius, racerRadius, read.racerRadius > 0.0f);
    *this = read;
}

}  // namespace game
