// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/audio/MixerLibrary.h"

#include <SDL.h>

namespace engine {

namespace {

// Binds the SDL_mixer functions into a table, by looking them up in a library loaded at run time
// when TOBBOLO_MIXER_LIBRARY is defined, or by taking their linked addresses otherwise. The macro
// list in the header drives both ways. The accessor runs the binding once and hands out a pointer
// into its static result.
struct Loaded {
    MixerLibrary functions;
    std::string error;
    bool ok = false;
};

Loaded load() {
    Loaded loaded;
#ifdef TOBBOLO_MIXER_LIBRARY
    // The library stays loaded on success, because the table points into it.
    void* library = SDL_LoadObject(TOBBOLO_MIXER_LIBRARY);
    if (!library) {
        loaded.error = SDL_GetError();
        return loaded;
    }
#define TOBBOLO_MIXER_FIND(name)                                                                    \
    loaded.functions.name =                                                                         \
        reinterpret_cast<decltype(loaded.functions.name)>(SDL_LoadFunction(library, "Mix_" #name)); \
    if (!loaded.functions.name) {                                                                   \
        loaded.error = TOBBOLO_MIXER_LIBRARY " has no Mix_" #name;                                  \
        SDL_UnloadObject(library);                                                                  \
        return loaded;                                                                              \
    }
#else
#define TOBBOLO_MIXER_FIND(name) loaded.functions.name = &::Mix_##name;
#endif
    TOBBOLO_MIXER_FUNCTIONS(TOBBOLO_MIXER_FIND)
#undef TOBBOLO_MIXER_FIND
    loaded.ok = true;
    return loaded;
}

}  // namespace

const MixerLibrary* mixerLibrary(std::string& error) {
    // A failure is kept too: later calls return null with the same error, without trying again.
    static const Loaded loaded = load();
    error = loaded.error;
    return loaded.ok ? &loaded.functions : nullptr;
}

}  // namespace engine
