#pragma once
// The shipped data folder (scenes, sprites, sounds, fonts). Relative asset names such as
// "sounds/click.wav" resolve against it.

#include <filesystem>
#include <string_view>

namespace fp {

class Assets {
 public:
  // The folder set by setRoot(); until then $FROSTPIN_ASSETS if set, else the source tree's
  // assets folder compiled in.
  static const std::filesystem::path& root();
  static void setRoot(std::filesystem::path root);
  // `name` under root(); an absolute name stays as it is.
  static std::filesystem::path resolve(std::string_view name);
  // The folder the executable would use: assets/ beside it, $FROSTPIN_ASSETS, or the compiled-in
  // source path, the first that exists (`exeDir` may be empty when unknown).
  static std::filesystem::path locate(const std::filesystem::path& exeDir);
};

}  // namespace fp
