#pragma once

// The whole audio module: clips and decoders, voices, mixer, spectrum, devices, engine.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDecoder.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioLog.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSpectrum.h"
#include "engine/audio/AudioVoice.h"
