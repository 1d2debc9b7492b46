// Synthesizes every sound of the game and the home music loop, reproducibly.
// Usage: orv_soundsynth OUT_DIR   (writes OUT_DIR/sound/*.wav and OUT_DIR/music/home.wav; the build packs them)
// One character throughout: soft wooden plucks, glassy bells, a warm pad.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "engine/core/Random.h"

namespace {

constexpr int kRate = 44100;
constexpr double kTau = 2 * std::numbers::pi;

using Buffer = std::vector<float>;

double Note(double semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

// A wooden pluck: a few partials, each decaying faster the higher it is.
void Pluck(Buffer& b, double at, double freq, double seconds, float gain, bool wrap = false) {
  const int start = int(at * kRate), n = int(seconds * kRate);
  const double partials[][2] = {{1, 1.0}, {2, 0.35}, {3, 0.12}, {4.2, 0.05}};
  for (int i = 0; i < n; ++i) {
    const double t = double(i) / kRate;
    // Soft in, and faded out before the note ends: no clicks.
    const double attack = std::min(1.0, t / 0.004) * std::min(1.0, (seconds - t) / (0.25 * seconds));
    double v = 0;
    for (const auto& p : partials) v += p[1] * std::sin(kTau * freq * p[0] * t) * std::exp(-t * (5 + 4 * p[0]) / seconds * 0.35);
    int k = start + i;
    if (wrap) k %= int(b.size());
    if (k >= 0 && k < int(b.size())) b[std::size_t(k)] += gain * float(attack * v);
  }
}

// A glassy bell: inharmonic partials, long ring.
void Bell(Buffer& b, double at, double freq, double seconds, float gain) {
  const int start = int(at * kRate), n = int(seconds * kRate);
  const double partials[][2] = {{1, 1.0}, {2.76, 0.45}, {5.4, 0.22}, {8.93, 0.1}};
  for (int i = 0; i < n && start + i < int(b.size()); ++i) {
    const double t = double(i) / kRate;
    const double attack = std::min(1.0, t / 0.002) * std::min(1.0, (seconds - t) / (0.25 * seconds));
    double v = 0;
    for (const auto& p : partials) v += p[1] * std::sin(kTau * freq * p[0] * t) * std::exp(-t * 3.2 * p[0] / seconds);
    b[std::size_t(start + i)] += gain * float(attack * v);
  }
}

// A rising or falling swoosh of filtered noise.
void Swoosh(Buffer& b, double at, double seconds, float gain, double from, double to, engine::Random& rng) {
  const int start = int(at * kRate), n = int(seconds * kRate);
  double low = 0;
  for (int i = 0; i < n && start + i < int(b.size()); ++i) {
    const double u = double(i) / n;
    const double cutoff = from + (to - from) * u;
    const double alpha = 1 - std::exp(-kTau * cutoff / kRate);
    low += alpha * (rng.Range(-1.f, 1.f) - low);
    const double env = std::sin(std::numbers::pi * u);
    b[std::size_t(start + i)] += gain * float(low * env * env);
  }
}

// A soft pad voice for the music: detuned sines with a slow swell.
void Pad(Buffer& b, double at, double freq, double seconds, float gain) {
  const int start = int(at * kRate), n = int(seconds * kRate);
  for (int i = 0; i < n; ++i) {
    const double t = double(i) / kRate;
    const double env = std::sin(std::numbers::pi * std::min(1.0, t / seconds));
    const double v = std::sin(kTau * freq * t) + 0.6 * std::sin(kTau * freq * 1.003 * t) + 0.25 * std::sin(kTau * freq * 2 * t);
    const std::size_t k = std::size_t(start + i) % b.size();
    b[k] += gain * float(env * v);
  }
}

Buffer Silence(double seconds) { return Buffer(std::size_t(seconds * kRate), 0.f); }

// Matched loudness (RMS of the loud part) and a peak well below full scale.
void Master(Buffer& b, double targetRms = 0.12, double peakCeiling = 0.7, bool fadeEnds = true) {
  double sum = 0;
  std::size_t loud = 0;
  float peak = 0;
  for (float s : b) peak = std::max(peak, std::abs(s));
  for (float s : b)
    if (std::abs(s) > peak * 0.05f) sum += double(s) * s, ++loud;
  if (loud == 0 || peak == 0) return;
  double gain = targetRms / std::sqrt(sum / double(loud));
  gain = std::min(gain, peakCeiling / peak);
  // Short fades at the ends: no click when a clip starts or stops.
  const std::size_t fade = fadeEnds ? std::min<std::size_t>(b.size() / 4, 64) : 0;
  for (std::size_t i = 0; i < b.size(); ++i) {
    float f = 1;
    if (i < fade) f = float(i) / float(fade);
    if (b.size() - 1 - i < fade) f = std::min(f, float(b.size() - 1 - i) / float(fade));
    b[i] = float(b[i] * gain) * f;
  }
}

void WriteWav(const std::filesystem::path& file, const Buffer& b) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  auto u32 = [&out](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&out](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  const std::uint32_t bytes = std::uint32_t(b.size() * 2);
  out.write("RIFF", 4);
  u32(36 + bytes);
  out.write("WAVEfmt ", 8);
  u32(16), u16(1), u16(1), u32(kRate), u32(kRate * 2), u16(2), u16(16);
  out.write("data", 4);
  u32(bytes);
  for (float s : b) {
    const auto v = std::int16_t(std::lround(std::clamp(s, -1.f, 1.f) * 32767));
    u16(std::uint16_t(v));
  }
}

// The home music: 32 bars at 120 beats a minute (64 s), rendered into a ring
// so tails wrap round the seam and the loop has no click.
Buffer HomeMusic(engine::Random& rng) {
  constexpr double kBeat = 0.5;
  constexpr int kBars = 32;
  Buffer b = Silence(kBars * 4 * kBeat);
  // C major: I vi IV V, semitones from A4 of each chord's root.
  const int roots[] = {-9, -12, -16, -14};
  const int scale[] = {0, 2, 4, 7, 9, 12, 14, 16};  // major pentatonic and its octave
  for (int bar = 0; bar < kBars; ++bar) {
    const int root = roots[bar % 4];
    const double t0 = bar * 4 * kBeat;
    for (int third : {0, 4, 7}) Pad(b, t0, Note(root + third - 12 + (root == -12 ? 3 - (third == 4) : 0)), 4 * kBeat, 0.05f);
    for (int beat = 0; beat < 4; ++beat)
      Pluck(b, t0 + beat * kBeat, Note(root - 24 + (beat % 2 ? 7 : 0)), 0.45, 0.35f, true);
    // A melody that repeats its phrase every four bars, varied every eight.
    for (int step = 0; step < 8; ++step) {
      if ((step + bar) % 3 == 2 && bar % 8 >= 4) continue;
      const int pick = (step * 3 + (bar % 4) * 2 + (bar / 8) % 2) % 8;
      const int jitter = rng.Range(0, 3) == 0 ? 2 : 0;
      Pluck(b, t0 + step * kBeat / 2, Note(-9 + scale[std::min(7, pick + jitter / 2)]), 0.6, 0.22f, true);
    }
  }
  return b;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: orv_soundsynth OUT_DIR\n");
    return 2;
  }
  const std::filesystem::path out = argv[1];
  engine::Random rng(4242);
  struct Clip {
    const char* name;
    std::function<Buffer()> make;
  };
  const double C5 = Note(3), E5 = Note(7), G5 = Note(10), C6 = Note(15), A4 = Note(0);
  const std::vector<Clip> clips = {
      {"menu", [&] { Buffer b = Silence(0.12); Pluck(b, 0, Note(10), 0.12, 1); return b; }},
      {"tap", [&] { Buffer b = Silence(0.1); Pluck(b, 0, Note(15), 0.1, 1); return b; }},
      {"move", [&] { Buffer b = Silence(0.22); Swoosh(b, 0, 0.2, 1, 600, 3000, rng); Pluck(b, 0.12, C6, 0.1, 0.4f); return b; }},
      {"trans", [&] { Buffer b = Silence(0.3); Swoosh(b, 0, 0.28, 1, 300, 1500, rng); return b; }},
      {"unlock", [&] { Buffer b = Silence(0.5); Bell(b, 0, G5, 0.4, 1); Bell(b, 0.1, C6, 0.4, 0.8f); return b; }},
      {"victory", [&] {
         Buffer b = Silence(1.6);
         const double notes[] = {C5, E5, G5, C6};
         for (int i = 0; i < 4; ++i) Pluck(b, i * 0.14, notes[i], 0.5, 1);
         Bell(b, 0.56, C6, 1.0, 0.8f);
         Bell(b, 0.56, Note(19), 1.0, 0.5f);
         return b;
       }},
      {"fail", [&] {
         Buffer b = Silence(1.1);
         const double notes[] = {G5, Note(8), Note(5), Note(1)};
         for (int i = 0; i < 4; ++i) Pluck(b, i * 0.18, notes[i], 0.5, 1);
         return b;
       }},
      {"coins", [&] { Buffer b = Silence(0.5); for (int i = 0; i < 4; ++i) Bell(b, i * 0.06, Note(22 + (i % 2) * 3), 0.3, 0.7f); return b; }},
      {"coindui", [&] { Buffer b = Silence(0.7); Bell(b, 0, Note(17), 0.5, 1); Bell(b, 0.12, Note(22), 0.55, 0.8f); return b; }},
      {"star", [&] { Buffer b = Silence(0.8); Bell(b, 0, Note(19), 0.7, 1); return b; }},
      {"shake", [&] {
         Buffer b = Silence(0.45);
         for (int i = 0; i < 5; ++i) Swoosh(b, i * 0.08, 0.07, 1, 1500, 2500, rng);
         return b;
       }},
      {"keyadd", [&] { Buffer b = Silence(0.6); Pluck(b, 0, G5, 0.3, 0.8f); Bell(b, 0.08, Note(22), 0.5, 1); return b; }},
      {"dlgopen", [&] { Buffer b = Silence(0.25); Swoosh(b, 0, 0.2, 0.6f, 800, 4000, rng); Pluck(b, 0.05, E5, 0.2, 0.6f); return b; }},
      {"dlgclose", [&] { Buffer b = Silence(0.25); Swoosh(b, 0, 0.2, 0.6f, 4000, 800, rng); Pluck(b, 0.05, A4, 0.2, 0.6f); return b; }},
      // Match sounds rise with the combo: a fifth, then up the scale.
      {"match1", [&] { Buffer b = Silence(0.45); Pluck(b, 0, C5, 0.4, 1); Bell(b, 0.03, G5, 0.35, 0.5f); return b; }},
      {"match2", [&] { Buffer b = Silence(0.45); Pluck(b, 0, E5, 0.4, 1); Bell(b, 0.03, Note(14), 0.35, 0.5f); return b; }},
      {"match3", [&] { Buffer b = Silence(0.45); Pluck(b, 0, G5, 0.4, 1); Bell(b, 0.03, Note(17), 0.35, 0.5f); return b; }},
      {"match4", [&] { Buffer b = Silence(0.5); Pluck(b, 0, C6, 0.45, 1); Bell(b, 0.03, Note(22), 0.4, 0.5f); return b; }},
  };
  for (const Clip& c : clips) {
    Buffer b = c.make();
    Master(b);
    WriteWav(out / "sound" / (std::string(c.name) + ".wav"), b);
  }
  Buffer music = HomeMusic(rng);
  // The ring already wraps the tails; no fades at the seam.
  Master(music, 0.1, 0.6, false);
  WriteWav(out / "music" / "home.wav", music);
  std::printf("soundsynth: %zu clips and a %.0f s music loop\n", clips.size(), double(music.size()) / kRate);
  return 0;
}
