#pragma once
// The texts "0" to "100" by index and named unit vectors.
#include <array>
#include <string>

#include "engine/core/Math.h"
#include "game/foundation/Game.h"

namespace game::CMath {

// 101 texts: element i is the decimal text of i. An index outside 0..100 throws std::out_of_range
// (the revive countdown relies on that failure for times above 100 s).
class DigitTexts {
public:
    static constexpr int Length = 101;
    const std::string& operator[](int index) const;
    int size() const { return Length; }
    const std::string* begin() const;
    const std::string* end() const;
};
inline constexpr DigitTexts Digits{};

inline constexpr Vector2 Up2{0.0f, 1.0f};
inline constexpr Vector2 Down2{0.0f, -1.0f};
inline constexpr Vector2 Left2{-1.0f, 0.0f};
inline constexpr Vector2 Right2{1.0f, 0.0f};
inline constexpr Vector2 Zero2{0.0f, 0.0f};
inline constexpr Vector2 One2{1.0f, 1.0f};

inline constexpr Vector3 Up{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 Down{0.0f, -1.0f, 0.0f};
inline constexpr Vector3 Left{-1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Right{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Forward{0.0f, 0.0f, 1.0f};
inline constexpr Vector3 Back{0.0f, 0.0f, -1.0f};
inline constexpr Vector3 Zero{0.0f, 0.0f, 0.0f};
inline constexpr Vector3 One{1.0f, 1.0f, 1.0f};

}  // namespace game::CMath
