#pragma once
// The win sound of a completed level: an event whose listeners the screen sets.

#include "platform/engine.h"

class WinSound : public platform::Component {
 public:
  class Sou : public platform::Event {};
  void ClickSound();
  Sou sou;
};

// A component that makes no sound at all; kept for buttons bound to it.
class SoundClick : public platform::Component {
 public:
  void Sound1() {}
};
