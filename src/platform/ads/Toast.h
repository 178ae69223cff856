#pragma once
// The desktop toast: a short message on a rounded dark strip near the bottom of the screen, over
// the game and its adverts. It stays kShowSeconds, then fades out over kFadeSeconds, both in
// real time; a new toast replaces the one on screen. The last messages are kept for tests and
// scripted runs.

#include <deque>
#include <string>

#include "platform/scene/Component.h"

namespace fp {

class Text;

class Toast : public Component {
 public:
  static constexpr float kShowSeconds = 2.0f;
  static constexpr float kFadeSeconds = 0.5f;
  static constexpr size_t kHistorySize = 16;

  // Shows `message` in the running engine (the toast layer is created on first use).
  static void show(std::string message);
  static Toast& get();
  // Null when no toast has been shown in the running engine.
  static Toast* find();

  void onCreate() override;
  void onFrame() override;

  bool visible() const;
  // Of the strip and its text: 1 while shown, falling to 0 over the fade.
  float alpha() const;
  const std::string& text() const;
  // Oldest first, at most kHistorySize.
  const std::deque<std::string>& history() const { return history_; }

 private:
  void display(std::string message);
  void applyAlpha(float a);

  std::deque<std::string> history_;
  float age_ = 0.0f;
  GameObject* strip_ = nullptr;  // its image is reached in the .cpp, as in TestAdvert.h
  Text* label_ = nullptr;
};

}  // namespace fp
