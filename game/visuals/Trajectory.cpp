/*
 * Start creates the markers once. Update then lays them along the arc every frame, moves the
 * travelling object one step from marker to marker and applies the visibility. _currentIndex is
 * the marker being approached, and -1 means that no trip is under way.
 */
#include "game/visuals/Trajectory.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"

namespace game {

Vector3 Trajectory::MarkerPosition(int i, int n, float width, float height) {
    int m = n / 2;
    // Mirrors the second half onto the first: with n = 11 and m = 5, markers 3 and 7 both get c =
    // 3, so k = 4 / 25 and y = 0.84 * height.
    int c = i <= m ? i : n - 1 - i;
    // A lone marker sits in the middle, which also avoids dividing by n - 1 = 0.
    float x = n > 1 ? 2.0f * width * static_cast<float>(i) / static_cast<float>(n - 1) - width : 0.0f;
    float k = m > 0 ? static_cast<float>((m - c) * (m - c)) / static_cast<float>(m * m) : 0.0f;
    return {x, height * (1.0f - k), 0.0f};
}

void Trajectory::Start() {
    if (!TrajectoryObjectTemplate) return;
    for (int i = 0; i < kMarkers; ++i) {
        GameObject* marker = Object::Instantiate(TrajectoryObjectTemplate, transform());
        if (!marker) continue;
        marker->transform()->SetLocalScale(Vector3(0.3f));
        points.emplace_back(marker->transform());
    }
}

void Trajectory::Update() {
    int n = static_cast<int>(points.size());
    for (int i = 0; i < n; ++i)
        if (points[static_cast<size_t>(i)])
            points[static_cast<size_t>(i)]->SetLocalPosition(MarkerPosition(i, n, Width, Height));
    // Runs after the markers are placed, so the object aims at this frame's arc.
    TranslateObject();
    for (auto& p : points)
        if (p)
            for (auto* r : p->gameObject()->GetComponentsInChildren<MeshRenderer>(true))
                r->SetEnabled(Visible);
}

void Trajectory::TranslateObject() {
    int n = static_cast<int>(points.size());
    if (!MovingObject || n == 0) {
        _currentIndex = -1;
        return;
    }
    if (_currentIndex == -1) {
        _currentIndex = 0;
        // A new trip snaps the object to the first marker.
        if (points[0]) MovingObject->SetPosition(points[0]->position());
    }
    if (_currentIndex < n && points[static_cast<size_t>(_currentIndex)]) {
        Vector3 r = points[static_cast<size_t>(_currentIndex)]->position() - MovingObject->position();
        float distance = Vec3::Magnitude(r);
        // Slower toward the top: a third of the speed there. A flat arc has no top.
        float factor =
            std::abs(Height) < 1e-4f
                ? 1.0f
                : std::max(1.0f,
                           2.0f * (MovingObject->position().y - transform()->position().y) / Height + 1.0f);
        // The floor of 1 in the factor keeps the object from exceeding Speed when it is below the
        // arc's base.
        float length = Speed / factor * Time::deltaTime();
        Vector3 step = distance > 0.0f ? r / distance * length : Vector3(0.0f);
        if (length > distance || distance < 0.01f) ++_currentIndex;
        MovingObject->SetPosition(MovingObject->position() + step);
    }
    if (_currentIndex >= n) {
        // Dropping the reference ends the trip; the next object assigned starts again at marker 0.
        MovingObject = {};
        _currentIndex = -1;
    }
}

}  // namespace game
