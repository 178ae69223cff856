/*
 * Splits each button component into a shared part and a small specific one. PromotionButtonHandler
 * does the binding and the look-up of AdManager; a subclass supplies the log text and the one call
 * to make. The subclasses hold no state beyond their reward.
 */
#pragma once
// Small components that bind their own button to one promotion action: on their first frame
// they add a click listener that logs the press and runs the action on AdManager. Those with a
// reward pass RewardCoins (a scene value).

#include "platform/scene/Component.h"

namespace fp {

template <class T> class ComponentType;
class AdManager;

// To add an action, derive from this class, override both hooks and register the subclass. A
// subclass that overrides onFirstFrame as well must call this one, or its button gets no listener.
class PromotionButtonHandler : public Component {
 public:
  void onFirstFrame() override;

 protected:
  virtual const char* logLine() const = 0;
  // Called only from a press and only when an AdManager exists; use the reference within the call
  // and do not keep it.
  virtual void run(AdManager& ads) = 0;
};

class FBLikeHandler : public PromotionButtonHandler {
 public:
  // Read at the moment of the press, so a changed value counts from the next press on. The same
  // holds for the other reward handlers.
  int RewardCoins = 100;
  static void describe(ComponentType<FBLikeHandler>& t);

 protected:
  const char* logLine() const override { return "----------- FBLikeHandler"; }
  void run(AdManager& ads) override;
};

class FBShareHandler : public PromotionButtonHandler {
 public:
  int RewardCoins = 100;
  static void describe(ComponentType<FBShareHandler>& t);

 protected:
  const char* logLine() const override { return "----------- FBShareHandler"; }
  void run(AdManager& ads) override;
};

class InstagramFollowHandler : public PromotionButtonHandler {
 public:
  int RewardCoins = 100;
  static void describe(ComponentType<InstagramFollowHandler>& t);

 protected:
  const char* logLine() const override { return "----------- InstagramFollowHandler"; }
  void run(AdManager& ads) override;
};

class TwitterFollowHandler : public PromotionButtonHandler {
 public:
  int RewardCoins = 100;
  static void describe(ComponentType<TwitterFollowHandler>& t);

 protected:
  const char* logLine() const override { return "----------- TwitterFollowHandler"; }
  void run(AdManager& ads) override;
};

class YoutubeSubscribeHandler : public PromotionButtonHandler {
 public:
  int RewardCoins = 100;
  static void describe(ComponentType<YoutubeSubscribeHandler>& t);

 protected:
  const char* logLine() const override { return "----------- YoutubeSubscribeHandler"; }
  void run(AdManager& ads) override;
};

class ShowAchHandler : public PromotionButtonHandler {
 protected:
  const char* logLine() const override { return "----------- ShowAchHandler"; }
  void run(AdManager& ads) override;
};

class ShowLBHandler : public PromotionButtonHandler {
 protected:
  const char* logLine() const override { return "----------- ShowLBHandler"; }
  void run(AdManager& ads) override;
};

}  // namespace fp
