#pragma once
// The loading scene: 0.1 s after its first frame it loads the scene named by `nextlevel`
// ("InGame" unless told otherwise) asynchronously and shows the progress as a bar and as
// "LOADING n%". The bar runs ahead of the load (x 1.15, full at 87 %); the text runs ahead too
// (x 1.115, rounded half to even, never clamped), as players are used to.

#include <memory>
#include <string>

#include "platform/scene/Component.h"
#include "platform/ui/Image.h"

namespace fp {

class SceneLoadOperation;
class Text;
template <class T> class ComponentType;

class Loading : public Component {
 public:
  static std::string nextlevel;
  Image* fillBar = nullptr;
  std::shared_ptr<SceneLoadOperation> AsyncOperationObj;
  float progressScaleValue = 0.0f;
  static Loading* instance;
  Text* progressTxt = nullptr;

  // The Loading of the running scene, found on first use.
  static Loading* Instance();

  static void describe(ComponentType<Loading>& t);
  // The bar and text for a load progress p in 0..1.
  static float barValue(float p);
  static int textValue(float p);

  void onFirstFrame() override;
  void onFrame() override;
  void onDestroy() override;

 private:
  static Loading* _instance;
  void NextScene();
  void show(float p);
};

}  // namespace fp
