#!/usr/bin/env bash
# layering-catches.sh CHECK_LAYERING
# Runs the layering check on a small tree with one breach of each kind, and on the same tree
# mended, so a check that passes everything fails here.
set -euo pipefail
check=$(realpath "$1")
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
cd "$tree"
mkdir -p engine/core engine/ui game/flow game/notes
put() { printf '%s\n' "${@:2}" >"$1"; }
put engine/core/Clock.h '#pragma once' '#include <vector>' '#include "game/flow/Race.h"'
put engine/core/Clock.cpp '#include "engine/core/Clock.h"' '  #  include "app/Options.h"'
put engine/ui/Panel.h '#pragma once' '#include "engine/core/Clock.h"'
put game/flow/Race.h '#pragma once' '#include "engine/ui/Panel.h"' '#include <SDL.h>' '#include <SDL2/SDL_events.h>'
put game/flow/Race.cpp '#include "game/flow/Race.h"' '#include <GLES3/gl3.h>' '#include <EGL/egl.h>' \
    '#include <btBulletDynamicsCommon.h>' '#include <LinearMath/btVector3.h>' '#include <imgui.h>' \
    '#include "app/Options.h"' '#include <glm/glm.hpp>' '// #include <SDL.h>'
put game/notes/Note.h '#pragma once'
mkdir -p game/race game/bots
put game/race/Standings.cpp '#include "game/bots/Bot.h"'
put game/bots/Bot.h '#pragma once' '#include "game/race/Standings.h"'
put game/race/Standings.h '#pragma once'
put links 'engine/core engine_core glm::glm' 'engine/ui engine_ui engine_core' 'game/flow game_flow engine_core'

expected='engine/core/Clock.cpp:2: engine code includes app/Options.h; the engine knows nothing of the game or the app
engine/core/Clock.h:3: engine code includes game/flow/Race.h; the engine knows nothing of the game or the app
game/flow/Race.cpp:2: game code includes GLES3/gl3.h directly; reach it through an engine/render header
game/flow/Race.cpp:3: game code includes EGL/egl.h directly; reach it through an engine/render header
game/flow/Race.cpp:4: game code includes btBulletDynamicsCommon.h directly; reach it through an engine/physics header
game/flow/Race.cpp:5: game code includes LinearMath/btVector3.h directly; reach it through an engine/physics header
game/flow/Race.cpp:6: game code includes imgui.h directly; reach it through an engine/ui header
game/flow/Race.cpp:7: game code includes app/Options.h; the game knows nothing of the app
game/flow/Race.h:2: game/flow includes engine/ui/Panel.h but game_flow does not link engine_ui (add it to the DEPS in game/flow/CMakeLists.txt)
game/flow/Race.h:3: game code includes SDL.h directly; reach it through an engine/platform header
game/flow/Race.h:4: game code includes SDL2/SDL_events.h directly; reach it through an engine/platform header
game/notes: no library builds it; give it a CMakeLists.txt calling tollrace_library
game/bots: no library builds it; give it a CMakeLists.txt calling tollrace_library
game/race: no library builds it; give it a CMakeLists.txt calling tollrace_library'
if got=$(bash "$check" "$tree" links); then
    echo "the check passed a tree with breaches"
    exit 1
fi
# Where the walk enters the circle depends on the order it starts from; either edge names it.
if ! grep -qE '^game/(race/Standings.cpp:1|bots/Bot.h:2): .*closes the circle game/(race|bots) -> .* -> game/(race|bots);' <<<"$got"; then
    echo "the check missed the circle between game/race and game/bots:"
    echo "$got"
    exit 1
fi
got=$(grep -v 'closes the circle' <<<"$got")
if [ "$(sort <<<"$got")" != "$(sort <<<"$expected")" ]; then
    diff <(sort <<<"$expected") <(sort <<<"$got") || true
    exit 1
fi

# Mended, the same tree passes.
put engine/core/Clock.h '#pragma once' '#include <vector>'
put engine/core/Clock.cpp '#include "engine/core/Clock.h"'
put game/flow/Race.h '#pragma once' '#include "engine/ui/Panel.h"'
put game/flow/Race.cpp '#include "game/flow/Race.h"' '#include <glm/glm.hpp>'
put game/bots/Bot.h '#pragma once'
put links 'engine/core engine_core glm::glm' 'engine/ui engine_ui engine_core' 'game/flow game_flow engine_ui' \
    'game/notes game_notes' 'game/race game_race game_bots' 'game/bots game_bots'
bash "$check" "$tree" links
