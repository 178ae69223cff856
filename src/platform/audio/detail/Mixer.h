#pragma once
// The sound backend under AudioDevice, AudioClip and AudioSource: a device with
// AudioDevice::kChannels channels that plays decoded clips. Main thread only.

#include <string>

namespace fp::detail {

struct MixerSamples;  // a decoded clip, owned by whoever loaded it

namespace mixer {

// Opens the device; false with the reason in `why`.
bool open(std::string& why);
void close();
// The device's driver name, for the log.
std::string driver();

// Null with the reason in `why` when the file cannot be decoded.
MixerSamples* load(const std::string& path, std::string& why);
void free(MixerSamples* samples);
float seconds(const MixerSamples* samples);

// The channel it plays on, or -1 with the reason in `why` (no free channel).
int play(MixerSamples* samples, bool loop, std::string& why);
// -1 stops every channel.
void halt(int channel);
bool playing(int channel);
// 0..1.
void setVolume(int channel, float volume);

}  // namespace mixer
}  // namespace fp::detail
