// The signal and slot numbers of the game's connections. Signal numbers are global (one number,
// one connection in the whole program); slot numbers are what the receiver's executeSlot gets.
#pragma once

namespace signal_id {

// The result dialogs. All three share these two numbers and so their two connections.
constexpr int kNextLevel = 0;   // "Next Level" (or "Restart Level" after a lost level)
constexpr int kExitToMenu = 1;  // "Exit to Menu"
// The sound engine's music watch: no music is playing.
constexpr int kMusicStopped = 5;
// The main menu's buttons.
constexpr int kMenuContinue = 8;  // "Continue", and "Next" after a result
constexpr int kMenuResume = 10;   // "Resume" a paused level
constexpr int kMenuStart = 15;    // "Start" a new game
constexpr int kMenuDaily = 16;    // "Daily", on the title or the map

}  // namespace signal_id

namespace slot_id {

// GameScene::executeSlot.
constexpr int kRunNextLevel = 0;
constexpr int kExitToMainMenu = 1;
constexpr int kMenuNew = 2;
constexpr int kMenuContinue = 3;
constexpr int kMenuPauseBack = 4;
constexpr int kMenuLevelPack = 6;
constexpr int kMenuRestartLevel = 7;
constexpr int kMenuAbandonGame = 8;
constexpr int kMenuThemeChanged = 9;
constexpr int kMenuGameStart = 10;
constexpr int kInitProfile = 11;
constexpr int kMenuDaily = 12;

// GameWidget::executeSlot.
constexpr int kPlayRandomMusic = 5;

}  // namespace slot_id
