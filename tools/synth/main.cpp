// voltrover-synth OUTPUT_DIR: renders every music loop and sound effect of the game into OUTPUT_DIR
// as 16-bit mono WAV files. Runs at build time; the output depends only on this program, so the same
// sources always give byte-identical files.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <system_error>

#include "tools/synth/clip_catalog.h"
#include "tools/synth/wav_file.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argc > 0 ? argv[0] : "voltrover-synth");
        return 2;
    }
    const std::filesystem::path outputDir = argv[1];
    std::error_code error;
    std::filesystem::create_directories(outputDir, error);
    if (error) {
        std::fprintf(stderr, "cannot create %s: %s\n", outputDir.string().c_str(), error.message().c_str());
        return 1;
    }
    try {
        for (const synth::ClipRecipe& recipe : synth::ClipCatalog()) {
            const synth::AudioBuffer clip = recipe.render();
            const std::string path = (outputDir / recipe.fileName).string();
            // Written under a temporary name and renamed, so an interrupted build never leaves a
            // truncated clip that looks up to date.
            const std::string partial = path + ".part";
            if (!synth::WriteWav(partial, clip)) {
                std::fprintf(stderr, "cannot write %s\n", partial.c_str());
                return 1;
            }
            std::filesystem::rename(partial, path, error);
            if (error) {
                std::fprintf(stderr, "cannot rename %s: %s\n", partial.c_str(), error.message().c_str());
                return 1;
            }
        }
    } catch (const std::exception& failure) {
        // A typo in a song's notation is reported here, stopping the build.
        std::fprintf(stderr, "voltrover-synth: %s\n", failure.what());
        return 1;
    }
    return 0;
}
