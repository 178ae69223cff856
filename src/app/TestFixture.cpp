/*
 * Builds the fixture scene bottom up: a camera and a click sound, two pressable world boxes, then
 * a canvas with a panel and a hidden pop-up. Buttons and boxes both take their places in design px
 * through fromCentre, so a scripted touch can use the same numbers for either. Each press leaves a
 * trace that can be read afterwards: a counter in Prefs, an opened URL, a played clip, a shown
 * page or a quit. The finished scene is handed to the engine in one move at the end.
 */
#include "app/TestFixture.h"

#include <memory>
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/input/Input.h"
#include "platform/os/Application.h"
#include "platform/os/Browser.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Page.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace fp::app {
namespace {

// Derives the new value from the stored one, so a count continues from whatever the key already
// holds; a run that expects an exact number has to start from known prefs.
void bump(const std::string& key) { Prefs::current().setInt(key, Prefs::current().getInt(key) + 1); }

// Counts presses on its object's collider under a stored key.
class PressCounter : public Component {
 public:
  explicit PressCounter(std::string key) : key_(std::move(key)) {}
  void onPress(const PointerEvent&) override { bump(key_); }

 private:
  std::string key_;
};

// Hides its object when the back key goes down, as the game's pop-ups do.
class BackCloses : public Component {
 public:
  void onFrame() override {
    if (Input::backPressed()) gameObject().setActive(false);
  }
};

// Design px (y down) to a position from the canvas centre (y up).
glm::vec2 fromCentre(glm::vec2 design) {
  // On the 1080x1920 frame, design (540, 400) becomes (0, 560) and (540, 1750) becomes (0, -790).
  return {design.x - Screen::kDesignWidth / 2.0f, Screen::kDesignHeight / 2.0f - design.y};
}

// Returns the button so that the caller can add its own action next to the click sound. The
// listener keeps a reference to the AudioSource, which must therefore live as long as the button;
// here both belong to the same scene.
Button& addButton(GameObject& parent, const std::string& name, const std::string& label, glm::vec2 design,
                  AudioSource& click) {
  GameObject& o = parent.createChild(name);
  o.addComponent<RectTransform>().pin({0.5f, 0.5f}, {520, 140}, fromCentre(design));
  o.addComponent<Image>().color = {0.20f, 0.55f, 0.90f, 1};
  auto& b = o.addComponent<Button>();
  b.onClick.add([&click] { click.Play(); });
  GameObject& l = o.createChild("Label");
  auto& t = l.addComponent<Text>();
  t.text = label;
  t.fontSize = 56;
  return b;
}

void addWorldBox(Scene& scene, const std::string& name, glm::vec2 design, glm::vec2 size, Color color,
                 const std::string& key) {
  GameObject& o = scene.createRoot(name);
  // Box at design (540, 1260) lands at world (0, -3). This matches the touch position only while
  // the camera looks at the world origin.
  const glm::vec2 c = fromCentre(design) / 100.0f;  // 100 design px per world unit
  o.transform().setPosition({c.x, c.y, 0});
  o.addComponent<BoxCollider2D>().size = size;
  static const unsigned char white[4] = {255, 255, 255, 255};
  GameObject& look = o.createChild("Look");
  auto& sr = look.addComponent<SpriteRenderer>();
  // One pixel at one pixel per unit makes a sprite of 1x1 world units, so the child's scale below
  // is simply the wanted size.
  sr.texture = std::shared_ptr<const Texture>(Texture::fromPixels(1, 1, white));
  sr.color = color;
  sr.pixelsPerUnit = 1;
  // The scale goes on the child, since on the parent it would stretch the collider as well.
  look.transform().setLocalScale({size.x, size.y, 1});
  o.addComponent<PressCounter>(key);
}

}  // namespace

void buildTestFixture(Engine& engine) {
  auto scene = std::make_unique<Scene>("test-fixture");

  GameObject& cam = scene->createRoot("Main Camera");
  cam.setTag("MainCamera");
  cam.transform().setPosition({0, 0, 10});
  cam.addComponent<Camera>();

  GameObject& sound = scene->createRoot("Click");
  auto& click = sound.addComponent<AudioSource>();
  click.clip = "sounds/click.wav";

  addWorldBox(*scene, "Box", {540, 1260}, {3.0f, 1.5f}, {0.85f, 0.35f, 0.25f, 1}, "fixtureCollider");
  // In design px this covers 240..840 by 300..500, which contains the whole SetPref button
  // (280..800 by 330..470). Any press on that button is thus also over this collider, which is
  // what makes the pair a test of who gets the touch.
  addWorldBox(*scene, "Behind", {540, 400}, {6.0f, 2.0f}, {0.4f, 0.4f, 0.4f, 1}, "fixtureBehind");

  GameObject& canvasObject = scene->createRoot("Canvas");
  canvasObject.addComponent<Canvas>();

  GameObject& panel = canvasObject.createChild("Panel");
  panel.addComponent<RectTransform>().stretch();
  panel.addComponent<Page>();

  GameObject& title = panel.createChild("Title");
  title.addComponent<RectTransform>().pin({0.5f, 1}, {1000, 160}, {0, -120});
  auto& tt = title.addComponent<Text>();
  tt.text = "frostpin test fixture";
  tt.fontSize = 64;

  GameObject& popup = canvasObject.createChild("Popup");
  popup.addComponent<RectTransform>().stretch();
  popup.addComponent<Page>().popup = true;
  popup.addComponent<Image>().color = {0, 0, 0, 0.6f};
  popup.addComponent<BackCloses>();

  addButton(panel, "SetPref", "SET PREF", {540, 400}, click).onClick.add([] { bump("fixtureButton"); });
  addButton(panel, "OpenPopup", "POP-UP", {540, 600}, click).onClick.add([&popup] { popup.setActive(true); });
  addButton(panel, "OpenLink", "LINK", {540, 800}, click).onClick.add([] {
    Browser::OpenURL("https://example.org/frostpin");
  });
  addButton(panel, "Quit", "QUIT", {540, 1750}, click).onClick.add([] { Application::Quit(); });
  addButton(popup, "Close", "CLOSE", {540, 960}, click).onClick.add([&popup] { popup.setActive(false); });
  popup.setActive(false);

  // Only the owning pointer moves; the objects stay where they are, so the references to popup and
  // click held by the listeners remain valid.
  engine.installScene(std::move(scene));
}

}  // namespace fp::app
