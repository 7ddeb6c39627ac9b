#pragma once
#include <string>

namespace engine {

// The user's data folder for the app, with a trailing '/': $XDG_DATA_HOME/<app>/, else
// ~/.local/share/<app>/, else ./ when neither is known. The folder is not created here.
std::string DefaultUserDataPath(const std::string& app);

}  // namespace engine
