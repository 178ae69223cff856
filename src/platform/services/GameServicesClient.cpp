/*
 * Holds the local player's sign-in, achievements and best scores in memory and mirrors them in one
 * state file. The constructor loads the file, so a stored sign-in carries over to the next run.
 * unlockAchievement and submitScore do nothing until the player is signed in, and each real change
 * writes the whole profile at once.
 */
#include "platform/services/GameServicesClient.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/os/StateFile.h"

namespace fp {
namespace {

constexpr std::string_view kWhat = "game services";

DataFolderService<GameServicesClient>& services() {
  static DataFolderService<GameServicesClient> s;
  return s;
}

}  // namespace

GameServicesClient::GameServicesClient(std::filesystem::path file) : file_(std::move(file)) { load(); }

GameServicesClient& GameServicesClient::current() { return services().current(kFileName); }

void GameServicesClient::install(std::unique_ptr<GameServicesClient> client) { services().install(std::move(client)); }

void GameServicesClient::load() {
  const nlohmann::json j = readStateFile(file_, kWhat);
  signedIn_ = j.value("signedIn", false) == true;
  // Entries must meet the limits unlockAchievement sets, and repeats are dropped, so the list
  // stays unique. An unfit entry is skipped without ending the load: ["a", "a", 7] leaves just
  // "a".
  if (auto it = j.find("achievements"); it != j.end() && it->is_array())
    for (const auto& a : *it)
      if (a.is_string() && !a.get<std::string>().empty() && a.get<std::string>().size() <= kMaxIdLength &&
          achievements_.size() < kMaxAchievements &&
          std::find(achievements_.begin(), achievements_.end(), a.get<std::string>()) == achievements_.end())
        achievements_.push_back(a.get<std::string>());
  if (auto it = j.find("scores"); it != j.end() && it->is_object())
    for (const auto& [board, score] : it->items())
      if (score.is_number_integer() && score.get<std::int64_t>() >= 0) scores_[board] = score.get<std::int64_t>();
}

bool GameServicesClient::save() const {
  // Scores start as an empty object, so a profile without any still stores {}.
  nlohmann::json j = {{"signedIn", signedIn_}, {"achievements", achievements_}, {"scores", nlohmann::json::object()}};
  for (const auto& [board, score] : scores_) j["scores"][board] = score;
  return writeStateFile(file_, j, kWhat);
}

bool GameServicesClient::signIn() {
  if (signedIn_) return true;
  // The flag is set first because save writes the member itself. If the write fails it is taken
  // back, so a sign-in that was not stored does not count.
  signedIn_ = true;
  if (!save()) {
    signedIn_ = false;
    return false;
  }
  log::info("game services: signed in as the local player");
  return true;
}

bool GameServicesClient::unlockAchievement(std::string_view id) {
  if (!signedIn_) {
    log::debug("game services: achievement '{}' not reported: nobody is signed in", id);
    return false;
  }
  if (id.empty() || id.size() > kMaxIdLength) {
    log::warn("game services: refused an achievement id of {} characters", id.size());
    return false;
  }
  // Checked before the limit, so an id already unlocked still succeeds when the list is full, and
  // without another write.
  if (std::find(achievements_.begin(), achievements_.end(), id) != achievements_.end()) return true;
  if (achievements_.size() >= kMaxAchievements) {
    log::warn("game services: {} achievements are unlocked already; '{}' refused", achievements_.size(), id);
    return false;
  }
  achievements_.emplace_back(id);
  // The result is not used: the achievement counts in memory even when the write fails, and the
  // next save writes the full list again.
  save();
  log::info("game services: achievement unlocked: {}", id);
  return true;
}

bool GameServicesClient::submitScore(std::string_view leaderboard, std::int64_t score) {
  if (!signedIn_) {
    log::debug("game services: score {} not posted: nobody is signed in", score);
    return false;
  }
  if (score < 0 || leaderboard.empty() || leaderboard.size() > kMaxIdLength) {
    log::warn("game services: refused score {} for leaderboard '{}'", score, leaderboard);
    return false;
  }
  // The map's transparent comparison finds a string_view without building a string; one is built
  // only when a score is stored.
  auto it = scores_.find(leaderboard);
  // Only a strictly higher score replaces the best. With 1200 stored, 900 and 1200 change nothing
  // yet return true, while 1500 is saved. A board's first score is stored even when it is 0.
  if (it == scores_.end() || score > it->second) {
    scores_[std::string(leaderboard)] = score;
    save();
    log::info("game services: new best on '{}': {}", leaderboard, score);
  }
  return true;
}

std::optional<std::int64_t> GameServicesClient::bestScore(std::string_view leaderboard) const {
  auto it = scores_.find(leaderboard);
  // Having no score is kept apart from a best of 0.
  if (it == scores_.end()) return std::nullopt;
  return it->second;
}

std::vector<std::string> GameServicesClient::showLeaderboards() const {
  std::vector<std::string> lines;
  // The result is never empty, and boards come in the map's key order.
  if (scores_.empty()) lines.emplace_back("leaderboards: no scores yet");
  for (const auto& [board, score] : scores_) lines.push_back("leaderboard " + board + ": best " + std::to_string(score));
  for (const auto& l : lines) log::info("game services: {}", l);
  return lines;
}

std::vector<std::string> GameServicesClient::showAchievements() const {
  std::vector<std::string> lines;
  // The count comes first, then the ids in the order they were unlocked.
  lines.push_back("achievements: " + std::to_string(achievements_.size()) + " unlocked");
  for (const auto& a : achievements_) lines.push_back("unlocked: " + a);
  for (const auto& l : lines) log::info("game services: {}", l);
  return lines;
}

}  // namespace fp
