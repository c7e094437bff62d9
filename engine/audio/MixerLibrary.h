// SPDX-License-Identifier: GPL-3.0-or-later
// The SDL_mixer functions the sound-card back end calls, as a table.
//
// On the desktop the library is loaded when the sound card is first opened,
// after the first frame, not with the program: with the decoders it brings
// (MIDI synthesis with its sound-font and sound-server libraries, trackers)
// it is fourteen libraries, whose loading and set-up took about 5 ms, a
// tenth of the time to the first frame, for a splash that makes no sound.
// The browser build links the library in, and the table points at it.
#pragma once

#include <SDL_mixer.h>

#include <string>

namespace engine {

#define TOBBOLO_MIXER_FUNCTIONS(X) \
    X(Init) X(Quit) X(OpenAudioDevice) X(CloseAudio) X(QuerySpec) X(LoadWAV) X(FreeChunk) X(HookMusic)

struct MixerLibrary {
#define TOBBOLO_MIXER_ENTRY(name) decltype(&::Mix_##name) name = nullptr;
    TOBBOLO_MIXER_FUNCTIONS(TOBBOLO_MIXER_ENTRY)
#undef TOBBOLO_MIXER_ENTRY
};

// The table, loaded on the first call and kept; null, with the reason in
// `error`, when the library or one of its functions is not there.
const MixerLibrary* mixerLibrary(std::string& error);

}  // namespace engine
