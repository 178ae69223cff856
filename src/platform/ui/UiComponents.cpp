/*
 * Ties the UI components to scene files. Each describe function lists the fields and methods a
 * file may name, and registerUiComponents enters the types in the registry together with a rule
 * for whole scenes. That rule walks the object tree from every root and reports controls that no
 * touch can reach. A codec turns a file's list of bound calls into event listeners, and the few
 * run-time methods of Page, which time its press guard and switch its object, are here too.
 */
#include "platform/ui/UiComponents.h"

#include "platform/data/BoundCall.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/LoadContext.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Page.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace fp {

// A list of bound calls from a file becomes listeners of the event, in file order, after any
// added by code before the load. Calls whose target is gone do nothing.
template <class... Args> struct ValueCodec<UiEvent<Args...>> {
  static constexpr bool kHasRefs = true;
  static bool read(const Json& value, UiEvent<Args...>& out, LoadContext& ctx) {
    std::vector<BoundCall> calls;
    // The calls are read into a local list first, so a list that fails to read adds no listener at
    // all.
    if (!ValueCodec<std::vector<BoundCall>>::read(value, calls, ctx)) return false;
    // Each listener keeps its own copy of the bound call, because the local list ends with this
    // function. The event's arguments are dropped: a slider's new value is not handed to a call
    // bound in a file.
    for (BoundCall& c : calls) out.add([c](Args...) { c(); });
    return true;
  }
};

// A field a component inherits, as a member of the component's own type.
template <class T, class B, class F> F T::*own(F B::*member) { return member; }

void RectTransform::describe(ComponentType<RectTransform>& t) {
  t.field("anchorMin", &RectTransform::anchorMin)
      .field("anchorMax", &RectTransform::anchorMax)
      .field("pivot", &RectTransform::pivot)
      .field("sizeDelta", &RectTransform::sizeDelta);
}

void Canvas::describe(ComponentType<Canvas>& t) {
  t.field("referenceResolution", &Canvas::referenceResolution).field("sortingOrder", &Canvas::sortingOrder);
}

void Image::describe(ComponentType<Image>& t) {
  // The file spelling of each value is a string of its own, apart from the enumerator, so existing
  // files depend on the string and not on the C++ name.
  registerEnum<ImageType>({{"Simple", ImageType::Simple}, {"Filled", ImageType::Filled}});
  registerEnum<FillMethod>({{"Horizontal", FillMethod::Horizontal},
                            {"Vertical", FillMethod::Vertical},
                            {"Radial360", FillMethod::Radial360}});
  // Naming an inherited member through Image still gives a pointer to a member of the base that
  // declares it, so color and raycastTarget pass through own. The member called type appears in
  // files as imageType.
  t.field("sprite", &Image::sprite)
      .field("color", own<Image>(&Image::color))
      .field("raycastTarget", own<Image>(&Image::raycastTarget))
      .field("imageType", &Image::type)
      .field("fillMethod", &Image::fillMethod)
      .field("fillAmount", &Image::fillAmount)
      .field("fillOrigin", &Image::fillOrigin)
      .field("fillClockwise", &Image::fillClockwise)
      .field("preserveAspect", &Image::preserveAspect);
}

void Text::describe(ComponentType<Text>& t) {
  registerEnum<TextAnchor>({{"UpperLeft", TextAnchor::UpperLeft},
                            {"UpperCenter", TextAnchor::UpperCenter},
                            {"UpperRight", TextAnchor::UpperRight},
                            {"MiddleLeft", TextAnchor::MiddleLeft},
                            {"MiddleCenter", TextAnchor::MiddleCenter},
                            {"MiddleRight", TextAnchor::MiddleRight},
                            {"LowerLeft", TextAnchor::LowerLeft},
                            {"LowerCenter", TextAnchor::LowerCenter},
                            {"LowerRight", TextAnchor::LowerRight}});
  t.field("text", &Text::text)
      .field("fontSize", &Text::fontSize)
      .field("color", own<Text>(&Text::color))
      .field("alignment", &Text::alignment)
      .field("font", &Text::font)
      .field("bold", &Text::bold)
      .field("raycastTarget", own<Text>(&Text::raycastTarget));
}

// Everything but onClick is inherited and goes through own. A bound call asks for Click, which
// runs ClickFromScene.
void Button::describe(ComponentType<Button>& t) {
  t.field("interactable", own<Button>(&Button::interactable))
      .field("targetGraphic", own<Button>(&Button::targetGraphic))
      .field("normalColor", own<Button>(&Button::normalColor))
      .field("pressedColor", own<Button>(&Button::pressedColor))
      .field("disabledColor", own<Button>(&Button::disabledColor))
      .field("onClick", &Button::onClick)
      .method("Click", &Button::ClickFromScene);
}

void Slider::describe(ComponentType<Slider>& t) {
  t.field("interactable", own<Slider>(&Slider::interactable))
      .field("minValue", &Slider::minValue)
      .field("maxValue", &Slider::maxValue)
      .field("wholeNumbers", &Slider::wholeNumbers)
      .field("fillRect", &Slider::fillRect)
      .field("handleRect", &Slider::handleRect)
      .field("onValueChanged", &Slider::onValueChanged)
      .method("SetValue", &Slider::setValue);
}

void Page::describe(ComponentType<Page>& t) {
  t.field("popup", &Page::popup).field("backButton", &Page::backButton).field("onBack", &Page::onBack).method("Show", &Page::Show).method("Hide", &Page::Hide);
}

// Restarts the press guard: takesPresses counts from this moment, so each activation has its own
// waiting time.
void Page::onActivate() { shownAt_ = Time::unscaledTime(); }

// A page that is not a popup takes presses at once; a popup waits until kPressGuard seconds have
// passed since it was activated. The small slack accepts a difference that float rounding leaves
// just short of the guard.
bool Page::takesPresses() const { return !popup || Time::unscaledTime() - shownAt_ >= kPressGuard - 1e-4f; }

// Both switch the whole game object, and so everything below it, not the page component alone.
void Page::Show() { gameObject().setActive(true); }
void Page::Hide() { gameObject().setActive(false); }

namespace {

// A press reaches a control through a graphic that takes touches, on its own object or below it
// (a graphic under another control presses that one): a control drawn only with labels, which let
// touches through, can never be pressed.
bool hasPressTarget(const GameObject& o, const Selectable& control) {
  // One enabled graphic that takes touches is enough, and it may sit on the control's own object.
  for (const Graphic* g : o.getComponents<Graphic>())
    if (g->raycastTarget && g->enabled()) return true;
  for (size_t i = 0; i < o.childCount(); ++i) {
    const GameObject& c = *o.child(i);
    const Selectable* own = c.getComponent<Selectable>();
    // A child with another control is left out with everything below it, and so is a child with a
    // canvas of its own. A slider whose only touchable image belongs to a button beneath it
    // therefore still counts as having no target.
    if ((own && own != &control) || c.getComponent<Canvas>()) continue;
    if (hasPressTarget(c, control)) return true;
  }
  return false;
}

// Checks every control on this object, then goes down to the children whether or not a problem was
// found, so nested controls are judged separately and each entry carries the path of the object
// that holds the control.
void checkPressTargets(const GameObject& o, const std::string& file, std::vector<LoadProblem>& problems) {
  for (const Selectable* control : o.getComponents<Selectable>())
    if (!hasPressTarget(o, *control))
      problems.push_back({file, o.path(), "", dynamic_cast<const Button*>(control) ? "Button" : "Slider", "",
                          "no press target: no graphic here or below takes touches (set raycastTarget on its image or label)"});
  for (size_t i = 0; i < o.childCount(); ++i) checkPressTargets(*o.child(i), file, problems);
}

}  // namespace

void registerUiComponents(ComponentRegistry& registry) {
  // The rule gets the scene as const and only appends to the problem list; one call for each root
  // covers the whole tree.
  registry.addSceneRule("press targets", [](const Scene& scene, const std::string& file, std::vector<LoadProblem>& problems) {
    for (size_t i = 0; i < scene.rootCount(); ++i) checkPressTargets(*scene.root(i), file, problems);
  });
  // These strings are the component names used in files; the problem entries above use the same
  // spelling for Button and Slider.
  registry.add<RectTransform>("RectTransform");
  registry.add<Canvas>("Canvas");
  registry.add<Image>("Image");
  registry.add<Text>("Text");
  registry.add<Button>("Button");
  registry.add<Slider>("Slider");
  registry.add<Page>("Page");
}

}  // namespace fp
