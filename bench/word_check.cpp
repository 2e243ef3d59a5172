// One board frame with a letter selected, on a level whose word file is about
// 1 MB (some 55 000 English words): the per-frame word check compares the
// word field with every word of the list. The time reported is one whole
// headless frame of the board screen, the check included.

#include <benchmark/benchmark.h>

#include <string>

#include "board/CreateButtonWithText.h"
#include "board/StartOperation.h"
#include "board/WordFiles.h"
#include "platform/headless/headless.h"
#include "platform/text.h"
#include "screendata/Screens.h"
#include "texts/Translation.h"

namespace {
// Letters of several of the game's languages, so the upper-casing has real
// work to do on every word.
const std::u16string kLetters = u"abcdefghijklmnopqrstuvwxyzäöüßéèàçñабвгдежзиклмнопрстуфхцчшщыэюя";

// Ten letters spelling `n`, different for every n.
std::u16string WordNumber(size_t n) {
  std::u16string w;
  for (int i = 0; i < 10; ++i) {
    w.push_back(kLetters[n % kLetters.size()]);
    n = n / kLetters.size() + 7 * static_cast<size_t>(i) + 1;
  }
  return w;
}

// A scrambled word file of about `bytes` bytes of UTF-8, one English line a word.
std::string LargeWordFile(size_t bytes) {
  std::u16string plain;
  size_t size = 0;
  for (size_t n = 0; size < bytes; ++n) {
    const std::u16string line = (n ? u"\n" : u"") + (u"e:" + WordNumber(n));
    size += platform::ToUtf8(line).size();
    plain += line;
  }
  return platform::ToUtf8(StartOperation::Preobras(plain, WordFiles::kScramblingKey));
}
}  // namespace

static void BM_WordCheckWithALetterSelected(benchmark::State& state) {
  Translation::languageindex = 0;
  Translation::LevelIndex = 1;  // not the first level: no rules panel over the board
  Translation::text_asset = {{"1", LargeWordFile(1u << 20)}};
  Translation::sprite_asset.clear();
  CreateButtonWithText::howmanytiles = 0;

  platform::Headless h;
  screens::RegisterAll(h.engine());
  h.Open(screens::kBoard);
  h.Frame();  // the board starts: words read, tiles dealt
  auto* letters = h.FindAny("Board")->Own<CreateButtonWithText>();
  if (letters->ListGame.empty() || !h.Tap(letters->ListGame.front().Get())) {
    state.SkipWithError("no letter tile to select");
    return;
  }
  for (auto _ : state) h.Frame();
  state.counters["words"] = static_cast<double>(letters->textingame.size());
}
BENCHMARK(BM_WordCheckWithALetterSelected)->Unit(benchmark::kMillisecond);
