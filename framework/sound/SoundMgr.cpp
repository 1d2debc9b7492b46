/*
 * Plays music through one source and effects through a pool, all held in static members that the
 * static methods share. A play request picks a source with GetAudioSource2D, sets its volume from
 * the channel and global volumes, then starts it. Volume setters clamp and store the value, push
 * it to what plays and then tell the registered callback. New sources are added to the manager's
 * node, so playing needs a live instance.
 */
#include "framework/sound/SoundMgr.h"

#include <algorithm>
#include <exception>

#include "engine/runtime/Engine.h"
#include "engine/core/Log.h"
#include "framework/prefs/Preference.h"

namespace orv {

// The handles are static and outlive the component, so those of an earlier instance are dropped
// before new sources are made. The setters also run the volume callbacks.
void SoundMgr::Awake() {
  MonoSingleton<SoundMgr>::Awake();
  sPlayer2D_.clear();
  sMusic2D_ = {};
  for (int i = 0; i < count; ++i) sPlayer2D_.emplace_back(GetNode().AddComponent<AudioSource>());
  SetSoundVol(Preference::GetSoundVol(1));
  SetMusicVol(Preference::GetMusicVol(1));
}

// An exception stops here, so a failing music callback cannot keep SetGlobalVol from updating the
// effects.
void SoundMgr::Tell(const AudioCallBack& cb, SoundType type) {
  if (!cb) return;
  try {
    cb(type);
  } catch (const std::exception& e) {
    engine::Log::Error(e.what());
  } catch (...) {
    engine::Log::Error("volume callback failed");
  }
}

// Both channels change because each is a product: sound 0.4 under global 0.5 plays at 0.2.
void SoundMgr::SetGlobalVol(float v) {
  globalVol_ = std::clamp(v, 0.f, 1.f);
  OnMusicVolChange();
  OnSoundVolChange();
}

void SoundMgr::SetMusicVol(float v) {
  musicVol_ = std::clamp(v, 0.f, 1.f);
  OnMusicVolChange();
}

void SoundMgr::SetSoundVol(float v) {
  soundVol_ = std::clamp(v, 0.f, 1.f);
  OnSoundVolChange();
}

void SoundMgr::OnMusicVolChange() {
  if (AudioSource* m = sMusic2D_.Get()) m->SetVolume(MusicVol());
  Tell(OnMusicVolChangeCB, SoundType::Music);
}

void SoundMgr::OnSoundVolChange() {
  // Idle sources are passed over, since SoundPlay2D sets the volume anew before each play.
  for (auto& h : sPlayer2D_)
    if (AudioSource* s = h.Get(); s && s->IsPlaying()) s->SetVolume(SoundVol());
  Tell(OnSoundVolChangeCB, SoundType::Sound);
}

bool SoundMgr::isMusicPlaying() {
  AudioSource* m = sMusic2D_.Get();
  return m && m->IsPlaying();
}

AudioSource* SoundMgr::GetAudioSource2D(SoundType type) {
  SoundMgr* mgr = Ins();
  if (!mgr) return nullptr;
  if (type == SoundType::Music) {
    // Made on first demand, and again if the handle no longer finds its source.
    if (!sMusic2D_) sMusic2D_ = engine::Handle<AudioSource>(mgr->GetNode().AddComponent<AudioSource>());
    return sMusic2D_.Get();
  }
  // The first idle source; when all play, one more. Never refuses.
  for (auto& h : sPlayer2D_)
    if (AudioSource* s = h.Get(); s && !s->IsPlaying()) return s;
  // The added source stays in the pool and is reused once idle, so the pool grows to the largest
  // overlap.
  sPlayer2D_.emplace_back(mgr->GetNode().AddComponent<AudioSource>());
  return sPlayer2D_.back().Get();
}

void SoundMgr::SoundPlay2D(const AudioClip* clip, float /*pitch*/, float volMul) {
  if (!clip) return;
  AudioSource* s = GetAudioSource2D(SoundType::Sound);
  if (!s) return;
  s->clip = clip;
  s->loop = false;
  s->SetVolume(SoundVol() * volMul);
  s->PlayOneShot(*clip);
}

void SoundMgr::SoundPlayDelay(const AudioClip* clip, float delay) {
  if (delay <= 0) {
    SoundPlay2D(clip, 1, 1);
    return;
  }
  // The volume is read when the delay ends, so a change made meanwhile counts.
  if (SoundMgr* mgr = Ins()) mgr->Invoke(delay, [clip] { SoundPlay2D(clip, 1, 1); });
}

void SoundMgr::MusicPlay2D(const AudioClip* clip, bool isLoop, float volMul) {
  AudioSource* m = GetAudioSource2D(SoundType::Music);
  if (!m || !clip) return;
  m->clip = clip;
  m->loop = isLoop;
  m->SetVolume(MusicVol() * volMul);
  if (isLoop)
    m->Play();
  else
    m->PlayOneShot(*clip);
}

void SoundMgr::MusicPlay(bool isReset, const AudioClip* clip) {
  if (!clip) return;
  AudioSource* m = sMusic2D_.Get();
  // Clips are compared by name. Asking for the current track without a reset leaves it running, or
  // starts it if it has stopped, so screens can request their music repeatedly without a restart.
  if (!isReset && m && m->clip && m->clip->name == clip->name) {
    if (!m->IsPlaying()) m->Play();
    return;
  }
  MusicPlay2D(clip, true, 1);
}

void SoundMgr::MusicClear() {
  AudioSource* m = sMusic2D_.Get();
  if (!m) return;
  // Stopped before the release, so the source is not playing a clip that is being given up.
  m->Stop();
  if (m->clip) m->Services().Get<engine::AudioSystem>().Release(*m->clip);
}

const AudioClip* SoundMgr::GetAudioClip(const std::string& sResName) {
  // Resources fetch clips by name before any source exists, so no node is at hand.
  const AudioClip* clip = engine::Engine::Get().Audio().GetClip(sResName);
  if (!clip) engine::Log::Error("AudioManager GetAudioClip error: " + sResName + "is not AudioClip ! ");
  return clip;
}

void MonoAudio::Awake() {
  if (playOnCreate) PlayAudio(delay);
}

void MonoAudio::PlayAudio(float after) {
  Invoke(after, [this] { PlayAudioNow(); });
}

void MonoAudio::PlayAudioNow() {
  // A source wins over a clip and plays at music volume; a clip alone goes out as an effect.
  if (AudioSource* src = audioSrc.Get()) {
    src->SetVolume(SoundMgr::MusicVol());
    src->Play();
  } else if (audioClip) {
    SoundMgr::SoundPlay2D(audioClip, 1, 1);
  }
}

}  // namespace orv
