#pragma once
// The social network's client hook. Log-in, log-out and share have no client on this game's
// platforms and do nothing; the client's two callbacks only log.

#include <string>

#include "platform/scene/Component.h"

namespace fp {

template <class T> class ComponentType;

class FacebookController : public Component {
 public:
  static FacebookController* instance;

  static void describe(ComponentType<FacebookController>& t);

  void FBLogIn();
  void FBLogOut();
  void FBShare();
  void OnLogInResult(std::string result);
  void OnShareResult(std::string result);

  void onCreate() override;
  void onDestroy() override;
};

}  // namespace fp
