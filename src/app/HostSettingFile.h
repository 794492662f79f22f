#pragma once

// The settings file that keeps the board host saved with --save-host: the file Qt's QSettings
// uses for the organisation and application "yomikaze" (user scope), read and written here
// without the toolkit so the headless mode starts without it.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// $XDG_CONFIG_HOME/yomikaze/yomikaze.conf, or $HOME/.config/yomikaze/yomikaze.conf when
// XDG_CONFIG_HOME is empty, as an absolute path (a relative folder counts from the current one,
// "/" stands for an empty HOME).
std::filesystem::path HostSettingPath(const char* xdgConfigHome, const char* home);
// The same, from the environment.
std::filesystem::path HostSettingPath();

// The saved host, or nothing when the file does not exist or has no Host. Throws EHostSetting,
// naming the file, when it cannot be read, is not a regular file, is too large or is malformed.
std::optional<std::string> ReadHostSetting(const std::filesystem::path& file);

// Writes a valid board host into the file, making its folders; the file is replaced at once by
// a rename, so it is never left half-written. Throws EHostSetting, naming the file, on failure.
void SaveHostSetting(const std::filesystem::path& file, std::string_view host);
