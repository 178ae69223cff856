#pragma once
// The game-services client: the player's sign-in, unlocked achievements and best scores. On the
// desktop the profile is local: signing in always succeeds (unless the profile cannot be stored),
// and everything lives in "gameservices.json" in the data folder:
//
//   {"signedIn": true, "achievements": ["ach_first_win", ...], "scores": {"main": 1200}}
//
// Showing the leaderboards or the achievements writes what a phone's service would show to the
// log. Main thread only.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fp {

class GameServicesClient {
 public:
  static constexpr std::string_view kFileName = "gameservices.json";
  // Ids longer than this, or more achievements than kMaxAchievements, are refused.
  static constexpr std::size_t kMaxIdLength = 128;
  static constexpr std::size_t kMaxAchievements = 500;

  explicit GameServicesClient(std::filesystem::path file);

  // The installed client, or else one whose file is beside the preference store.
  static GameServicesClient& current();
  // Null goes back to the client beside the preference store.
  static void install(std::unique_ptr<GameServicesClient> client);

  // True once the player is signed in and the profile is stored.
  bool signIn();
  bool signedIn() const { return signedIn_; }

  // Unlocks `id` for the signed-in player. False (with a log line) when nobody is signed in or the
  // id is empty or too long; an achievement unlocked before stays unlocked and returns true.
  bool unlockAchievement(std::string_view id);
  // Keeps the best score of `leaderboard`. False when nobody is signed in or the score is
  // negative; true when the score was taken (best or not).
  bool submitScore(std::string_view leaderboard, std::int64_t score);

  const std::vector<std::string>& achievements() const { return achievements_; }
  std::optional<std::int64_t> bestScore(std::string_view leaderboard) const;

  // What the service's own screens would show, one line each, also written to the log.
  std::vector<std::string> showLeaderboards() const;
  std::vector<std::string> showAchievements() const;

  const std::filesystem::path& file() const { return file_; }

 private:
  void load();
  bool save() const;

  std::filesystem::path file_;
  bool signedIn_ = false;
  std::vector<std::string> achievements_;
  std::map<std::string, std::int64_t, std::less<>> scores_;
};

}  // namespace fp
