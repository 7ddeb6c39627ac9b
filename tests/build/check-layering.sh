#!/usr/bin/env bash
# check-layering.sh ROOT [LINKS]
# Reads every #include of ROOT/engine and ROOT/game and prints each breach of the layers as
# file:line, exiting 1 when there is one:
#   - engine/ includes nothing of game/ or app/, and game/ nothing of app/;
#   - game/ includes no SDL, GL, EGL, Bullet or Dear ImGui header: the engine wraps them;
#   - with LINKS (written by CMake, one "<folder> <library> <linked>..." line per library), a folder
#     that includes another folder's header links that folder's library itself (told once per
#     pair, at the first such include), and every folder with sources has a library;
#   - the folders' includes of each other form no circle: each folder stands above the ones it
#     includes, so one of a pair that need each other declares the interface the other implements.
set -euo pipefail
root=$1
links=${2:-}
cd "$root"

status=0
if [ -n "$links" ]; then
    for dir in engine/* game/*; do
        [ -d "$dir" ] || continue
        [ -n "$(find "$dir" -name '*.h' -o -name '*.cpp' | head -1)" ] || continue
        if ! grep -q "^$dir " "$links"; then
            echo "$dir: no library builds it; give it a CMakeLists.txt calling tollrace_library"
            status=1
        fi
    done
fi

# The awk program gets "file:line:text" lines from grep, and its status is the pipeline's (grep
# finding nothing is no failure).
set +o pipefail
find engine game \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z |
    xargs -0r grep -nHE '^[[:space:]]*#[[:space:]]*include' |
    awk -v links="$links" '
function breach(msg) { print msg; failed = 1 }
# Where game code gets what it must not include directly.
function wrapper(inc) {
    if (inc ~ /^(SDL2?\/|SDL[_.])/) return "engine/platform"
    if (inc ~ /^(GL|GLES[0-9]*|KHR|EGL)\//) return "engine/render"
    if (inc ~ /^(btBullet|LinearMath\/|Bullet[A-Za-z]*\/|bullet\/)/) return "engine/physics"
    if (inc ~ /^(imgui|imconfig|imstb|backends\/imgui)/) return "engine/ui"
    return ""
}
BEGIN {
    if (links != "")
        while ((getline line < links) > 0) {
            n = split(line, f, " ")
            library[f[1]] = f[2]
            for (i = 3; i <= n; i++) linked[f[1], f[i]] = 1
        }
}
{
    c1 = index($0, ":"); file = substr($0, 1, c1 - 1); rest = substr($0, c1 + 1)
    c2 = index(rest, ":"); where = file ":" substr(rest, 1, c2 - 1) ": "; text = substr(rest, c2 + 1)
    if (!match(text, /[<"][^>"]+[>"]/)) next
    inc = substr(text, RSTART + 1, RLENGTH - 2)
    split(file, part, "/"); group = part[1]; folder = part[1] "/" part[2]

    if (group == "engine" && inc ~ /^(game|app)\//)
        breach(where "engine code includes " inc "; the engine knows nothing of the game or the app")
    else if (group == "game" && inc ~ /^app\//)
        breach(where "game code includes " inc "; the game knows nothing of the app")
    else if (group == "game" && (via = wrapper(inc)) != "")
        breach(where "game code includes " inc " directly; reach it through an " via " header")
    else if (inc ~ /^(engine|game)\/[^\/]+\//) {
        split(inc, ipart, "/"); other = ipart[1] "/" ipart[2]
        if (other != folder && !((folder, other) in edge)) {
            edge[folder, other] = where inc
            out[folder] = out[folder] " " other
        }
        if (links == "") next
        if (other != folder && (folder in library) && (other in library) && !((folder, library[other]) in linked) &&
            !((folder, other) in told)) {
            told[folder, other] = 1
            breach(where folder " includes " inc " but " library[folder] " does not link " library[other] \
                   " (add it to the DEPS in " folder "/CMakeLists.txt)")
        }
    }
}
# A circle is found by a walk that meets a folder still on its own path.
function walk(node, path,    n, next_, i, cycle) {
    state[node] = 1
    n = split(out[node], next_, " ")
    for (i = 1; i <= n; i++) {
        if (state[next_[i]] == 1) {
            cycle = path " -> " next_[i]
            breach(edge[node, next_[i]] ": closes the circle " substr(cycle, index(cycle, next_[i])) \
                   "; let the lower folder declare an interface the upper one implements")
        } else if (!state[next_[i]])
            walk(next_[i], path " -> " next_[i])
    }
    state[node] = 2
}
END {
    for (node in out)
        if (!state[node]) walk(node, node)
    exit failed
}
' || status=1
exit $status
