/*
 * Implements the mixer interface on SDL_mixer, with each sample block wrapping one Mix_Chunk.
 * open() starts SDL audio, then the OGG decoder, then the output device and its channels. Two
 * flags remember how far that got, so close() leaves alone an audio subsystem that was already
 * running before open().
 */
#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/detail/Mixer.h"
#include "platform/log/Log.h"

namespace fp::detail {

struct MixerSamples {
  Mix_Chunk* chunk;
};

namespace mixer {
namespace {
bool gInitedSdl = false;
bool gOpen = false;
}  // namespace

bool open(std::string& why) {
  if (!SDL_WasInit(SDL_INIT_AUDIO)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      why = fmt::format("no sound device ({})", SDL_GetError());
      return false;
    }
    gInitedSdl = true;
  }
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    why = fmt::format("the sound device did not open ({})", Mix_GetError());
    return false;
  }
  Mix_AllocateChannels(AudioDevice::kChannels);
  gOpen = true;
  return true;
}

void close() {
  if (gOpen) {
    Mix_CloseAudio();
    Mix_Quit();
  }
  gOpen = false;
  if (gInitedSdl) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  gInitedSdl = false;
}

std::string driver() {
  const char* d = SDL_GetCurrentAudioDriver();
  return d ? d : "?";
}

MixerSamples* load(const std::string& path, std::string& why) {
  Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
  if (!chunk) {
    why = Mix_GetError();
    return nullptr;
  }
  return new MixerSamples{chunk};
}

void free(MixerSamples* samples) {
  if (!samples) return;
  Mix_FreeChunk(samples->chunk);
  delete samples;
}

float seconds(const MixerSamples* samples) {
  if (!samples) return 0.0f;
  int freq = 0, channels = 0;
  Uint16 format = 0;
  // The query returns 0 while the device is closed, which ends here as length 0.
  if (!Mix_QuerySpec(&freq, &format, &channels) || freq == 0) return 0.0f;
  // Loaded chunks are already in the output format: 16-bit stereo at 44100 Hz takes 2 * 2 * 44100
  // = 176400 bytes a second, so 88200 bytes last 0.5 s.
  const int bytesPerSample = SDL_AUDIO_BITSIZE(format) / 8;
  return static_cast<float>(samples->chunk->alen) / static_cast<float>(bytesPerSample * channels * freq);
}

int play(MixerSamples* samples, bool loop, std::string& why) {
  // Channel -1 asks for the first free one; loop count -1 repeats without end, 0 plays once.
  const int ch = Mix_PlayChannel(-1, samples->chunk, loop ? -1 : 0);
  if (ch < 0) why = Mix_GetError();
  return ch;
}

void halt(int channel) { Mix_HaltChannel(channel); }

bool playing(int channel) { return Mix_Playing(channel) != 0; }

// Adding 0.5 rounds to the nearest step: with a maximum of 128, 0.7 gives 89.6 and so 90, not 89.
void setVolume(int channel, float volume) { Mix_Volume(channel, static_cast<int>(volume * MIX_MAX_VOLUME + 0.5f)); }

}  // namespace mixer
}  // namespace fp::detail
