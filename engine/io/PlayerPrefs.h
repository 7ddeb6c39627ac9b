#pragma once
// The stored settings: integers, floats and texts by key, kept in one file (PlayerPrefsFile.h has
// the format, the atomic write and the recovery rules).
//
// The file is `prefs.json` in the user's data folder (the platform's UserDataPath() when an Engine
// exists, else $XDG_DATA_HOME/tollrace/, else ~/.local/share/tollrace/), or the path given to
// SetPath (`--prefs PATH`). It is read on the first access. Changes are written:
//   - kFlushDelaySeconds (2 s of real time) after the first change not yet written, by a frame-loop
//     module that the first change creates when an Engine exists;
//   - when a scene is unloaded for a load (the engine's unloading step) and when the Engine goes;
//   - whenever Save() is called: the app calls it when it quits and when the platform says it goes
//     to the background.
// Without an Engine nothing is written until Save() (tests, tools).
//
// Several games may share a file. A save takes the lock beside it (`prefs.json.lock`, waiting
// half a second at most for another game's save), reads what is stored now, puts this game's
// changes since its last read or save over it by the rules the game gave (PrefsMerge.h: coins
// earned in two games add up) and writes the result; this game's own values stay as they are, so
// it sees what other games wrote when it next reads the file. Only the holder of the lock moves a
// damaged file aside or removes the temporaries of killed saves. A path that holds something that
// is not a regular settings file the store can read (a folder, a FIFO, a device, a file it has no
// permission to read) is left alone and not read at all; the settings stay in memory, and the log
// says so once. A symbolic link at the path is followed: the file it points to is read and
// replaced, the link stays.
//
// Keys and texts are UTF-8; a key or text that is not valid UTF-8 is refused with an error and
// nothing is stored. A value stored with another type reads as absent for the asked type (GetInt
// of a float entry gives the default), while HasKey sees any type. Every operation is safe to call
// from any thread (Save from the platform's event filter); the frame-loop module runs on the main
// thread.
#include <string>
#include <string_view>

#include "engine/io/PlayerPrefsFile.h"
#include "engine/io/PrefsMerge.h"

namespace engine {

class PlayerPrefs {
public:
    static constexpr double kFlushDelaySeconds = 2.0;

    static bool HasKey(std::string_view key);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Every entry as it is now (a recorded run starts from them).
    static PlayerPrefsFile::Entries Snapshot();

    // How this game's changes go over other games' at a save (PrefsMerge.h); until it is called
    // every key is last-written.
    static void SetMergeRules(PrefsMerge rules);
    // The key's value as it is at the next save replaces the stored one whatever its rule says and
    // whatever other games wrote (a value set outright, not earned).
    static void MarkAbsolute(std::string_view key);

    // Writes the changes now, merged into what is stored (nothing when there are none, or when the
    // path is left alone). Returns false, with an error logged, when the file could not be written
    // or another game's save held the lock too long; the changes stay pending and are tried again
    // later.
    static bool Save();
    // Whether some change has not been written yet.
    static bool HasUnsavedChanges();

    // Uses the file at `path` from now on: pending changes go to the old file first, then the
    // settings are read anew from `path` at the next access (so SetPath(Path()) re-reads the file).
    // An empty path keeps the settings in memory only: nothing is read or written.
    static void SetPath(std::string path);
    // The file in use (the default one when SetPath was never called); empty when in memory only.
    static std::string Path();
    // The default file: the user's data folder + "prefs.json".
    static std::string DefaultPath();
};

}  // namespace engine
