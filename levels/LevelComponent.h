#pragma once
// LevelComponent: a screen component of the level choice that does nothing.

#include "platform/engine.h"

class LevelComponent : public platform::Component {
 public:
  void Start() override {}
  void Update() override {}
};
