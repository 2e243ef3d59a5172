#pragma once
// A small made-up level for looking at the board without content packs:
// seven words in every language with simple pictures drawn in code, put into
// the shared state as the content loader would. A developer's aid only.

namespace demo {
// Fills Translation's pictures and word files and makes `level` the level in
// play.
void LoadDemoLevel(int level);
}  // namespace demo
