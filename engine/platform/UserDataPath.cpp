/*
 * Builds the data folder's path from the environment, taking the first usable base.
 */
#include "engine/platform/UserDataPath.h"

#include <cstdlib>

namespace engine {

std::string DefaultUserDataPath(const std::string& app) {
    // A relative XDG_DATA_HOME is passed over, as the XDG standard demands.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
        return std::string(xdg) + "/" + app + "/";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/" + app + "/";
    return "./";
}

}  // namespace engine
