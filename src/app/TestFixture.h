#pragma once
// A small scene built in code for scripted runs and the executable's tests (--scene
// test-fixture). Design px below are of the 1080x1920 frame, y down.
//
//   Canvas/Panel            page; lets touches through to the world
//   Canvas/Panel/SetPref    button at (540, 400): adds 1 to "fixtureButton"
//   Canvas/Panel/OpenPopup  button at (540, 600): shows Canvas/Popup
//   Canvas/Panel/OpenLink   button at (540, 800): opens https://example.org/frostpin
//   Canvas/Panel/Quit       button at (540, 1750): quits
//   Canvas/Popup            pop-up page, hidden; covers the screen; Close or the back key hides it
//   Box                     world collider at (540, 1260): a press adds 1 to "fixtureCollider"
//   Behind                  world collider under SetPref: a press adds 1 to "fixtureBehind"
//                           (it never gets one, since the button takes the press first)

namespace fp {
class Engine;
}

namespace fp::app {

void buildTestFixture(Engine& engine);

}  // namespace fp::app
