#pragma once
// The menu scene's pages: the main menu, the level selection and the victory page. Every page
// change hides all pages, shows one, and keeps the buttons dead for a second (`canClick`), so a
// burst of taps during a transition does nothing.

#include <vector>

#include "platform/scene/Component.h"

namespace fp {

template <class T> class ComponentType;

class UiHandler : public Component {
 public:
  std::vector<GameObject*> allPages;  // 0 main menu, 1 level selection, 2 victory
  bool canClick = false;

  static UiHandler* intsance;
  // Set by the level controller when the last level is won: the next menu scene opens on the
  // victory page instead of the main menu (once), before the game loops to level 1.
  static bool victoryPending;

  static void describe(ComponentType<UiHandler>& t);

  void ShowMenu();
  void ShowLevelsSelection();
  void ShowHud();  // the level selection again
  void ShowVictoryPage();
  void HideAllPages();
  void OnPlayClick();
  void OnLevelsClick();
  void OnBackClick();
  void LoadLevel(int index);

  void onFirstFrame() override;
  void onDestroy() override;

 private:
  void showPage(size_t page);
  void EnableClick() { canClick = true; }
};

}  // namespace fp
