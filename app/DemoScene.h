#pragma once

namespace app {

// Builds the scene shown until the game scene exists: a curved track over water under a
// gradient sky, a character running along it with a stack of bills, a camera following softly,
// rows of bills to collect. Everything comes from the engine's procedural meshes.
void BuildDemoScene();

}  // namespace app
