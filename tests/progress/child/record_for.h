#pragma once
// The record the writer child saves in its step `i`: every member depends on
// `i`, and so does the length of every list, so that a file torn between two
// writes, or mixing two of them, cannot pass for any step's record.

#include "progress/SaveValue.h"

inline SaveValue RecordFor(int i) {
  SaveValue s;
  s.lanindex = i % 7;
  s.coins = i;
  s.sound = i % 2 == 0;
  s.rate = i % 3 == 0;
  for (int l = 0; l < 7; ++l) {
    auto L = static_cast<std::size_t>(l);
    s.progress_ended_levels[L] = i + l;
    s.indexSolvedWords[L].clear();
    for (int k = 0; k < (i + l) % 21; ++k) s.indexSolvedWords[L].push_back(i * 31 + k);
    s.smallhint[L].assign(static_cast<std::size_t>((i * 3 + l) % 17), i - l);
    s.bighint[L].assign(static_cast<std::size_t>((i * 5 + l) % 9), -i);
    s.dopsmall[L].assign(static_cast<std::size_t>(20 + (i + 2 * l) % 200), l - 1);
  }
  return s;
}

// True when `s` is exactly the record of step s.coins.
inline bool IsRecordOfItsStep(const SaveValue& s) {
  SaveValue expected = RecordFor(s.coins);
  return s.lanindex == expected.lanindex && s.sound == expected.sound && s.rate == expected.rate &&
         s.progress_ended_levels == expected.progress_ended_levels && s.indexSolvedWords == expected.indexSolvedWords &&
         s.smallhint == expected.smallhint && s.bighint == expected.bighint && s.dopsmall == expected.dopsmall;
}
