#pragma once
// The campaign's closing dialog, told once the last level has been won ("Gameover" is 1) and until it
// has been passed to its end ("LastDialogShowed" is 1); its end loads the end credits.
//
// It has its own seen mark ("Level_07_PostDialogDialog") and is shown without the show-once check:
// whether it is due depends on the two campaign marks alone, so no other dialog (a follow-up dialog
// after a failed run on the last level, say) can ever stand in for it and keep the credits away.
#include <string>

class UIPopupManager;

class ClosingDialog {
public:
    static constexpr const char* kTextKey = "Level_07_PostDialog";
    static constexpr const char* kGameoverKey = "Gameover";
    static constexpr const char* kLastDialogShowedKey = "LastDialogShowed";
    static constexpr const char* kCreditsScene = "EndGameCredits";

    // The last level is won and the dialog has not yet been passed to its end.
    static bool IsDue();
    // Shows it when it is due and has a text; true if shown.
    static bool ShowIfDue(UIPopupManager& popups);
    // The dialog's end: marks it told and loads the end credits (without the loader scene).
    static void ShowCredits();
};
