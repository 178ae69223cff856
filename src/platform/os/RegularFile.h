#pragma once
// Reading a file given from outside (a recording named on the command line) by the store's rules:
// only a regular file (or a link to one), only up to a size, and never waiting on a named pipe or
// a device. The file is judged by what was opened, not by a look beforehand.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace fp {

// The bytes of `file`; nothing, with why in `error` ("not a regular file", "larger than ..."),
// when it cannot be read under those rules.
std::optional<std::string> readRegularFile(const std::filesystem::path& file, std::uintmax_t maxBytes,
                                           std::string& error);

}  // namespace fp
