#pragma once

namespace engine::RenderShaders {

// Lit or flat surfaces, instanced; colour = material x vertex colour x tint (x texture).
extern const char* const kSurfaceVertex;
extern const char* const kSurfaceFragment;
// A full-screen gradient, time 0 at the bottom.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;

}  // namespace engine::RenderShaders
