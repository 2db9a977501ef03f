#include "frontend/FontLibrary.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/Utf.h"

namespace ss {

namespace {

// A face is one per style now, so a round keeps two or three: kept while the round's texts change
// now and then (a score, a clock), as opening one reads and parses its file again.
constexpr std::uint64_t kIdleFrames = 600;

// The scripts whose letters should come from one face: a block, and the letters a face must have
// to count as complete in it (the capitals and small letters of the alphabets the catalogues use).
struct Script {
  char32_t first, last;
  std::u32string letters;
};

const std::vector<Script>& Scripts() {
  static const std::vector<Script> scripts = [] {
    std::vector<Script> s;
    std::u32string greek, cyrillic;
    for (char32_t c = 0x391; c <= 0x3a9; ++c)
      if (c != 0x3a2) greek += c;
    for (char32_t c = 0x3b1; c <= 0x3c9; ++c) greek += c;
    greek += U"\u0386\u0388\u0389\u038a\u038c\u038e\u038f\u03ac\u03ad\u03ae\u03af\u03cc\u03cd\u03ce";
    for (char32_t c = 0x410; c <= 0x44f; ++c) cyrillic += c;
    cyrillic += U"\u0404\u0406\u0407\u0454\u0456\u0457\u0490\u0491";
    s.push_back({0x370, 0x3ff, greek});
    s.push_back({0x1f00, 0x1fff, greek});
    s.push_back({0x400, 0x52f, cyrillic});
    return s;
  }();
  return scripts;
}

int ScriptOf(char32_t c) {
  const auto& scripts = Scripts();
  for (std::size_t i = 0; i < scripts.size(); ++i)
    if (c >= scripts[i].first && c <= scripts[i].last) return static_cast<int>(i);
  return -1;
}

// Line breaks, tabs and the like are laid out, not drawn.
bool Drawn(char32_t c) { return c >= 0x20 && c != 0x7f && c != 0xad; }

}  // namespace

FontLibrary::FontLibrary(const FontFiles& files, Log& log) {
  if (files.regular.empty()) return;
  if (TTF_Init() != 0) {
    log.Error(std::string("font: cannot start SDL_ttf (") + TTF_GetError() + "); text will not be drawn");
    return;
  }
  ttf_ = true;
  std::vector<FontFace> all{files};
  all.insert(all.end(), files.fallbacks.begin(), files.fallbacks.end());
  for (std::size_t i = 0; i < all.size(); ++i) {
    Family f;
    f.files = all[i];
    f.probe = TTF_OpenFont(f.files.regular.c_str(), 100);
    if (!f.probe) {
      if (i == 0) {
        log.Error("font: cannot load '" + f.files.regular + "'; text will not be drawn");
        return;
      }
      log.Error("font: cannot load '" + f.files.regular + "'; letters only it has will show as boxes");
      continue;
    }
    if (!f.files.bold.empty()) f.boldProbe = TTF_OpenFont(f.files.bold.c_str(), 100);
    // The face's line height is a fixed multiple of its point size; measure it once.
    f.pointsPerLinePixel = 100.0f / std::max(1, TTF_FontHeight(f.probe));
    const auto& scripts = Scripts();
    for (std::size_t s = 0; s < scripts.size(); ++s)
      for (char32_t c : scripts[s].letters)
        if (!TTF_GlyphIsProvided32(f.probe, c)) {
          f.partialScripts.insert(static_cast<int>(s));
          break;
        }
    families_.push_back(std::move(f));
  }
  // A fallback is sized so that its capitals stand as tall as the main face's at the same line
  // height: Andika's lines are tall for its letters, and a Greek word beside Latin digits would
  // otherwise come out a size larger than the rest of the screen.
  auto capital = [](TTF_Font* probe) {
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    return TTF_GlyphMetrics32(probe, 'H', &minx, &maxx, &miny, &maxy, &advance) == 0 ? maxy : 0;
  };
  const int mainCapital = families_.empty() ? 0 : capital(families_.front().probe);
  for (std::size_t i = 1; i < families_.size() && mainCapital > 0; ++i)
    if (const int c = capital(families_[i].probe); c > 0)
      families_[i].pointsPerLinePixel = families_.front().pointsPerLinePixel * static_cast<float>(mainCapital) / static_cast<float>(c);
}

FontLibrary::~FontLibrary() {
  for (auto& [key, face] : faces_) TTF_CloseFont(face.font);
  for (Family& f : families_) {
    TTF_CloseFont(f.probe);
    if (f.boldProbe) TTF_CloseFont(f.boldProbe);
  }
  if (ttf_) TTF_Quit();
}

bool FontLibrary::Has(const Family& f, char32_t c, bool bold) const {
  TTF_Font* probe = bold && f.boldProbe ? f.boldProbe : f.probe;
  return TTF_GlyphIsProvided32(probe, static_cast<Uint32>(c)) != 0;
}

int FontLibrary::FamilyFor(const std::string& utf8) {
  if (families_.size() < 2) return 0;
  const std::u32string text = CodePoints(utf8);
  bool plain = true;
  for (char32_t c : text) plain = plain && c < 0x250;
  // Latin letters and signs alone: the main face (its Latin is complete), without a lookup each.
  if (plain && families_.front().partialScripts.empty()) return 0;
  int best = 0;
  std::size_t bestMissing = std::string::npos;
  for (std::size_t i = 0; i < families_.size(); ++i) {
    const Family& f = families_[i];
    std::size_t missing = 0;
    for (char32_t c : text) {
      if (!Drawn(c)) continue;
      const int script = ScriptOf(c);
      if ((script >= 0 && f.partialScripts.count(script)) || !Has(f, c, false)) ++missing;
    }
    if (missing == 0) return static_cast<int>(i);
    if (missing < bestMissing) {
      bestMissing = missing;
      best = static_cast<int>(i);
    }
  }
  return best;
}

std::vector<char32_t> FontLibrary::Missing(const std::string& utf8, bool bold) {
  std::vector<char32_t> missing;
  if (!Usable()) return missing;
  const Family& f = families_[static_cast<std::size_t>(FamilyFor(utf8))];
  for (char32_t c : CodePoints(utf8))
    if (Drawn(c) && !Has(f, c, bold) && std::find(missing.begin(), missing.end(), c) == missing.end())
      missing.push_back(c);
  return missing;
}

int FontLibrary::Pick(const std::string& utf8, bool bold) {
  const int family = FamilyFor(utf8);
  const std::vector<char32_t> missing = Missing(utf8, bold);
  if (missing.empty()) return family;
  std::lock_guard lock(notesMutex_);
  for (char32_t c : missing) {
    if (!noted_.insert(c).second) continue;
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
    notes_.push_back(std::string("font: no font has the letter ") + code + " (in \"" + utf8 +
                     "\"); it shows as a box");
  }
  return family;
}

int FontLibrary::CloseAll() {
  for (auto& [key, face] : faces_) TTF_CloseFont(face.font);
  const int closed = static_cast<int>(faces_.size());
  faces_.clear();
  return closed;
}

int FontLibrary::EndFrame() {
  int closed = 0;
  for (auto it = faces_.begin(); it != faces_.end();) {
    if (frame_ - it->second.lastFrame > kIdleFrames) {
      TTF_CloseFont(it->second.font);
      it = faces_.erase(it);
      ++closed;
    } else {
      ++it;
    }
  }
  ++frame_;
  return closed;
}

std::vector<std::string> FontLibrary::TakeNotes() {
  std::lock_guard lock(notesMutex_);
  return std::exchange(notes_, {});
}

TTF_Font* FontLibrary::Get(int linePx, bool bold, int outlinePx, int family) {
  if (!Usable()) return nullptr;
  family = std::clamp(family, 0, static_cast<int>(families_.size()) - 1);
  const Family& fam = families_[static_cast<std::size_t>(family)];
  const int points = std::clamp(static_cast<int>(std::lround(linePx * fam.pointsPerLinePixel)), 1, 2000);
  const std::tuple key{family, bold, outlinePx};
  if (auto it = faces_.find(key); it != faces_.end()) {
    Face& f = it->second;
    f.lastFrame = frame_;
    // A new size drops the face's glyph cache; the images made at the old one stay valid.
    if (f.points != points && TTF_SetFontSize(f.font, points) == 0) f.points = points;
    if (f.points == points) return f.font;
    TTF_CloseFont(f.font);
    faces_.erase(it);
  }
  const bool boldFile = bold && !fam.files.bold.empty();
  TTF_Font* face = TTF_OpenFont((boldFile ? fam.files.bold : fam.files.regular).c_str(), points);
  if (!face) return nullptr;
  if (bold && !boldFile) TTF_SetFontStyle(face, TTF_STYLE_BOLD);
  if (outlinePx > 0) TTF_SetFontOutline(face, outlinePx);
  TTF_SetFontHinting(face, TTF_HINTING_LIGHT);
  faces_.emplace(key, Face{face, points, frame_});
  return face;
}

}  // namespace ss
