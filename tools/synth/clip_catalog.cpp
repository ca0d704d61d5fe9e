/*
 * Maps clip file names to the functions that render them. Looking up or listing recipes renders no
 * audio; that happens when a caller invokes a recipe's `render`. Music entries wrap a theme and
 * RenderMusicLoop in a lambda, while most effects are stored directly as functions.
 */
#include "tools/synth/clip_catalog.h"

#include "tools/synth/effects.h"
#include "tools/synth/music.h"

namespace synth {

const std::vector<ClipRecipe>& ClipCatalog() {
    // Built once, on the first call, and constant afterwards, so pointers returned by FindClip
    // stay valid until the program's static objects are destroyed.
    static const std::vector<ClipRecipe> catalog = {
        {"music_menu_1.wav", ClipKind::kMusic, [] { return RenderMusicLoop(MenuTheme1()); }},
        {"music_menu_2.wav", ClipKind::kMusic, [] { return RenderMusicLoop(MenuTheme2()); }},
        {"music_level_1.wav", ClipKind::kMusic, [] { return RenderMusicLoop(LevelTheme1()); }},
        {"music_level_2.wav", ClipKind::kMusic, [] { return RenderMusicLoop(LevelTheme2()); }},
        {"music_credits.wav", ClipKind::kMusic, [] { return RenderMusicLoop(CreditsTheme()); }},
        {"engine_loop.wav", ClipKind::kLoopEffect, EngineLoop},
        {"button_click.wav", ClipKind::kEffect, ButtonClick},
        {"bang.wav", ClipKind::kEffect, Bang},
        {"shot.wav", ClipKind::kEffect, Shot},
        {"enemy_death_1.wav", ClipKind::kEffect, [] { return EnemyDeath(1); }},
        {"enemy_death_2.wav", ClipKind::kEffect, [] { return EnemyDeath(2); }},
        {"break_wood.wav", ClipKind::kEffect, BreakWood},
        {"break_metal.wav", ClipKind::kEffect, BreakMetal},
        {"impact.wav", ClipKind::kEffect, Impact},
        {"turbo.wav", ClipKind::kEffect, Turbo},
        {"credits.wav", ClipKind::kEffect, Credits},
        {"level_complete.wav", ClipKind::kEffect, LevelComplete},
        {"level_failed.wav", ClipKind::kEffect, LevelFailed},
    };
    return catalog;
}

const ClipRecipe* FindClip(const std::string& fileName) {
    // The match is exact and case-sensitive, and the first one wins, so file names should stay
    // unique.
    for (const ClipRecipe& recipe : ClipCatalog()) {
        if (recipe.fileName == fileName) return &recipe;
    }
    return nullptr;
}

}  // namespace synth
