#include "engine/platform/web/WebAudio.h"

#include <emscripten.h>

#include <string>

#include "engine/core/LateFiles.h"

namespace engine {

namespace {
// clang-format off
// The page's audio: decoded clips by id, playing voices by number. Clips are
// decoded apart from the context that plays them, which browsers only allow
// once the player has tapped or pressed a key.
EM_JS(int, orv_audio_load, (const char* pathPtr), {
  const audio = Module.orvAudio || (Module.orvAudio = (() => {
    const Context = window.AudioContext || window.webkitAudioContext;
    const a = {context: null, decoder: null, clips: {}, voices: {}, pending: [], next: 1};
    if (!Context || !window.OfflineAudioContext) return a;
    a.decoder = new OfflineAudioContext(2, 1, 44100);
    a.retry = () => { a.pending = a.pending.filter((start) => !start()); };
    const wake = () => {
      if (!a.context) a.context = new Context();
      if (a.context.state !== "running") a.context.resume();
      a.retry();
    };
    for (const kind of ["pointerdown", "touchend", "keydown"]) window.addEventListener(kind, wake, true);
    // A hidden tab is an app sent to the background: its music and sounds wait.
    document.addEventListener("visibilitychange", () => {
      if (!a.context) return;
      if (document.hidden) a.context.suspend(); else a.context.resume();
    });
    return a;
  })());
  if (!audio.decoder) return 0;
  const path = UTF8ToString(pathPtr), late = Module.orvLate && Module.orvLate.isPending(path);
  let bytes;
  if (!late) try { bytes = FS.readFile(path); } catch (e) { return 0; }
  const id = audio.next++, clip = audio.clips[id] = {buffer: null};
  const decode = (bytes) => audio.decoder.decodeAudioData(
    bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength)).then(
    (buffer) => { clip.buffer = buffer; audio.retry(); },
    (e) => { console.warn("sound " + path + " could not be decoded: " + e); });
  // A sound the page fetches while the game plays: silent until it has come (music then starts).
  if (late) Module.orvLate.whenHere(path, () => decode(FS.readFile(path)));
  else decode(bytes);
  return id;
});

EM_JS(void, orv_audio_unload, (int id), {
  if (Module.orvAudio) delete Module.orvAudio.clips[id];
});

EM_JS(void, orv_audio_stop, (int voice), {
  const audio = Module.orvAudio, playing = audio && audio.voices[voice];
  if (!playing) return;
  delete audio.voices[voice];
  playing.cancelled = true;
  if (playing.source) try { playing.source.stop(); } catch (e) {}
});

EM_JS(void, orv_audio_play, (int voice, int id, int loop, float volume), {
  const audio = Module.orvAudio, clip = audio && audio.clips[id];
  _orv_audio_stop_voice(voice);
  if (!clip) return;
  const playing = audio.voices[voice] = {source: null, gain: null, volume: volume, cancelled: false};
  // True once it has started, or will never start.
  const start = () => {
    if (playing.cancelled) return true;
    if (!audio.context || !clip.buffer) return false;
    playing.gain = audio.context.createGain();
    playing.gain.gain.value = playing.volume;
    playing.gain.connect(audio.context.destination);
    const source = playing.source = audio.context.createBufferSource();
    source.buffer = clip.buffer;
    source.loop = !!loop;
    source.connect(playing.gain);
    source.onended = () => { if (audio.voices[voice] === playing) delete audio.voices[voice]; };
    source.start();
    return true;
  };
  // A short clip that cannot play now is not played late; music waits.
  if (!start()) {
    if (loop) audio.pending.push(start);
    else delete audio.voices[voice];
  }
});

EM_JS(void, orv_audio_volume, (int voice, float volume), {
  const audio = Module.orvAudio, playing = audio && audio.voices[voice];
  if (!playing) return;
  playing.volume = volume;
  if (playing.gain) playing.gain.gain.value = volume;
});
// clang-format on

class WebAudioBackend final : public AudioBackend {
 public:
  bool Load(const std::filesystem::path& file, AudioClip& clip) override {
    // The length is read from the file as everywhere; the samples are the browser's. A late
    // file's length is not known before it comes: as a clip it is over at once.
    if (!lengths_.Load(file, clip)) {
      if (!LateFiles::IsPending(file)) return false;
      clip.length = 0;
    }
    clip.data = orv_audio_load(file.c_str());
    return clip.data > 0;
  }
  void Unload(AudioClip& clip) override {
    if (clip.data > 0) orv_audio_unload(clip.data);
    clip.data = -1;
  }
  void Play(int voice, const AudioClip& clip, bool loop, float volume) override {
    orv_audio_play(voice, clip.data, loop ? 1 : 0, volume);
  }
  void SetVolume(int voice, float volume) override { orv_audio_volume(voice, volume); }
  void Stop(int voice) override { orv_audio_stop(voice); }

 private:
  NullAudioBackend lengths_;
};
}  // namespace

std::unique_ptr<AudioBackend> MakeWebAudioBackend() { return std::make_unique<WebAudioBackend>(); }

}  // namespace engine

// A voice that starts again stops what it played before.
extern "C" EMSCRIPTEN_KEEPALIVE void orv_audio_stop_voice(int voice) { engine::orv_audio_stop(voice); }
